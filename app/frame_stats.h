#pragma once

#include <string>

namespace sr {

// What `--stats` prints: once a second, the frames drawn, their mean and slowest cost, the
// most draw calls a frame made and the plates in hand.
class FrameStats {
 public:
  // One frame that took `seconds` of work; true when a line is due (a second of frames).
  bool Add(double seconds, double realSeconds, int drawCalls);
  // The line for the frames since the last one, which starts a new second.
  std::string TakeLine(int plates);

 private:
  int frames_ = 0;
  double work_ = 0;     // seconds
  double slowest_ = 0;  // seconds
  double real_ = 0;     // seconds of real time the frames spanned
  int drawCalls_ = 0;  // the most in one frame
};

}  // namespace sr
