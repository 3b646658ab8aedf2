/*
 * Gathers frame costs until their real time adds up to a second, then formats them as one line and
 * starts over.
 */
#include "app/frame_stats.h"

#include <algorithm>
#include <cstdio>

namespace sr {

bool FrameStats::Add(double seconds, double realSeconds, int drawCalls) {
  ++frames_;
  work_ += seconds;
  slowest_ = std::max(slowest_, seconds);
  real_ += realSeconds;
  drawCalls_ = std::max(drawCalls_, drawCalls);
  return real_ >= 1.0;
}

std::string FrameStats::TakeLine(int plates) {
  char line[160];
  // Rate uses real time, mean uses work: 60 frames of 4 ms over 1 s give 60 fps and 4.00 ms.
  const double fps = real_ > 0 ? frames_ / real_ : 0;
  const double mean = frames_ > 0 ? work_ / frames_ : 0;
  std::snprintf(line, sizeof line,
                "stats: %.0f fps, frame %.2f ms (slowest %.2f ms), draw calls %d, plates %d", fps,
                mean * 1e3, slowest_ * 1e3, drawCalls_, plates);
  *this = FrameStats{};
  return line;
}

}  // namespace sr
