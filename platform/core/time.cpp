#include "platform/core/time.h"

#include <cmath>

namespace sr {

Nanos SecondsToNanos(double seconds) {
  if (!(seconds > 0)) return 0;
  // Round to the nearest nanosecond first so that 0.5 stays 500000000, then up.
  const double nanos = seconds * kNanosPerSecond;
  const double nearest = std::round(nanos);
  return static_cast<Nanos>(std::fabs(nanos - nearest) < 1e-3 ? nearest : std::ceil(nanos));
}

void Time::BeginFrame(Nanos real) {
  ++frame_;
  realDelta_ = real;
  frameDelta_ = static_cast<Nanos>(std::llround(static_cast<double>(real) * timeScale_));
  clock_ += frameDelta_;
  realClock_ += real;
}

}  // namespace sr
