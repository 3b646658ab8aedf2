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

Nanos FramePacer::SleepAfter(Nanos frameStart, Nanos now) {
  if (!pacing_) {
    quick_ = now - frameStart < period_ * 3 / 4 ? quick_ + 1 : 0;
    pacing_ = quick_ >= kQuickFramesToPace;
    if (!pacing_) return 0;
  }
  // A frame that began a whole refresh late (a stall, a slow frame) starts a new beat of its
  // own rather than being followed by a burst of unslept frames catching up.
  if (nextStart_ == 0 || frameStart - nextStart_ >= period_) nextStart_ = frameStart;
  nextStart_ += period_;
  return nextStart_ > now ? nextStart_ - now : 0;
}

}  // namespace sr
