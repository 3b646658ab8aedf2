#pragma once

#include <cmath>

namespace sr {

// Whether a control has finished coming in, as a person sees it: it has stood at one size,
// larger than nothing, for a moment. A panel's controls grow in with a bounce that touches
// their full size before they settle on it, so one frame at full size is not enough.
class SettlingWatch {
 public:
  static constexpr int kSettledFrames = 20;  // a third of a second at 60 frames a second

  // Once a frame, with the control's size on screen: true once it has held still.
  bool Settled(float size) {
    still_ = size > 0 && std::abs(size - last_) <= kStillSize ? still_ + 1 : 0;
    last_ = size;
    return still_ >= kSettledFrames;
  }
  void Reset() {
    still_ = 0;
    last_ = -1;
  }

 private:
  static constexpr float kStillSize = 1e-4f;  // change of scale that counts as none
  int still_ = 0;
  float last_ = -1;
};

}  // namespace sr
