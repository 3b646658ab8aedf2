#include "platform/window/frame_pacer.h"

namespace sr {

namespace {

constexpr int kDefaultRefreshHz = 60;
// Frames in a row presented in under 3/4 of a refresh before vsync counts as not working:
// with vsync an odd frame can present early after one that ran late, a second of them cannot.
constexpr int kQuickFramesToPace = 60;

}  // namespace

FramePacer::FramePacer(int refreshHz, bool vsyncOn)
    : period_(kNanosPerSecond / (refreshHz > 0 ? refreshHz : kDefaultRefreshHz)),
      pacing_(!vsyncOn) {}

Nanos FramePacer::SleepAfter(Nanos frameNanos) {
  if (!pacing_) {
    quick_ = frameNanos < period_ * 3 / 4 ? quick_ + 1 : 0;
    pacing_ = quick_ >= kQuickFramesToPace;
    if (!pacing_) return 0;
  }
  return frameNanos < period_ ? period_ - frameNanos : 0;
}

}  // namespace sr
