#pragma once

#include <cstdint>

namespace sr {

// Whole nanoseconds, so that thirty frames of 1/60 s make exactly the half second a wait asks for.
using Nanos = std::int64_t;

inline constexpr Nanos kNanosPerSecond = 1'000'000'000;
inline constexpr Nanos kDefaultFixedStep = 20'000'000;  // 0.02 s per physics tick

// Seconds to nanoseconds, rounded up so that waits never end a frame early.
Nanos SecondsToNanos(double seconds);
inline double NanosToSeconds(Nanos n) { return static_cast<double>(n) / kNanosPerSecond; }

// The clocks of one world. Game code reads it; only the frame loop advances it.
class Time {
 public:
  // Scaled seconds since the last frame.
  float deltaTime() const { return static_cast<float>(NanosToSeconds(frameDelta_)); }
  // Unscaled seconds since the last frame.
  float unscaledDeltaTime() const { return static_cast<float>(NanosToSeconds(realDelta_)); }
  // Seconds of one physics tick (scaled game time).
  float fixedDeltaTime() const { return static_cast<float>(NanosToSeconds(fixedStep_)); }
  // Scaled seconds since the world began.
  double time() const { return NanosToSeconds(clock_); }
  // Unscaled seconds since the world began.
  double realtime() const { return NanosToSeconds(realClock_); }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  std::int64_t frameCount() const { return frame_; }

  Nanos clockNanos() const { return clock_; }
  Nanos frameDeltaNanos() const { return frameDelta_; }
  Nanos realNanos() const { return realClock_; }
  Nanos fixedStepNanos() const { return fixedStep_; }
  void SetFixedStep(Nanos step) { fixedStep_ = step > 0 ? step : kDefaultFixedStep; }

  // Frame loop only: starts a frame that lasted `real` unscaled nanoseconds.
  void BeginFrame(Nanos real);

 private:
  Nanos clock_ = 0;
  Nanos realClock_ = 0;
  Nanos frameDelta_ = 0;
  Nanos realDelta_ = 0;
  Nanos fixedStep_ = kDefaultFixedStep;
  float timeScale_ = 1.0f;
  std::int64_t frame_ = 0;
};

}  // namespace sr
