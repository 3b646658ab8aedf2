#pragma once

#include "platform/core/time.h"

namespace sr {

// Keeps the window's loop at the display's refresh rate where presenting does not wait for
// it (no vsync, or a driver that ignores it, as under Xvfb), so a desktop or a phone does
// not spin at hundreds of frames a second and burn its battery.
class FramePacer {
 public:
  // `refreshHz` of 0 or less is unknown: 60 is taken. `vsyncOn`: the swap interval was set.
  FramePacer(int refreshHz, bool vsyncOn);

  // After a frame that began at `frameStart` (before its events were read) and has now been
  // presented at `now`, both on one steady clock: how long to sleep before the next begins.
  // Frames are paced from start to start, so the time a sleep oversleeps is paid back by the
  // next one and the loop keeps the refresh rate itself.
  Nanos SleepAfter(Nanos frameStart, Nanos now);

  Nanos period() const { return period_; }
  bool pacing() const { return pacing_; }

 private:
  Nanos period_;
  bool pacing_;          // vsync is off, or has been seen not to wait
  int quick_ = 0;        // frames in a row that presented well inside one refresh
  Nanos nextStart_ = 0;  // when the next frame is due to begin; 0 before the first paced frame
};

}  // namespace sr
