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

  // After a frame that took `frameNanos` (its work and its present): how long to sleep
  // before the next one begins.
  Nanos SleepAfter(Nanos frameNanos);

  Nanos period() const { return period_; }
  bool pacing() const { return pacing_; }

 private:
  Nanos period_;
  bool pacing_;   // vsync is off, or has been seen not to wait
  int quick_ = 0;  // frames in a row that presented well inside one refresh
};

}  // namespace sr
