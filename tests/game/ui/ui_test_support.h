#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/easing.h"
#include "platform/core/world.h"
#include "platform/testing/test_world.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"

namespace sr::testing {

// Frames of 1/60 s counted from a moment the test marks, such as switching a panel on.
// Tweens started between two frames take their first step (at their start value) in the
// next frame, so "t seconds after" is one frame plus t × 60 frames later.
class Stopwatch {
 public:
  explicit Stopwatch(TestWorld& tw) : tw_(tw) {}
  void Start() { frames_ = -1; }
  // Steps on to `seconds` after the start (never back).
  void RunTo(double seconds) {
    const int target = static_cast<int>(std::lround(seconds * 60));
    while (frames_ < target) {
      tw_.Step();
      ++frames_;
    }
  }
  double now() const { return frames_ / 60.0; }

 private:
  TestWorld& tw_;
  int frames_ = -1;
};

// The value of a tween from `from` to `to` that began `begin` s after the start, lasting
// `duration` s on `ease`, at `t` s after the start.
inline float Expected(float from, float to, Ease ease, double begin, double duration, double t) {
  const double f = std::clamp((t - begin) / duration, 0.0, 1.0);
  return from + (to - from) * Evaluate(ease, static_cast<float>(f));
}

// One tween of a chained timeline: it may begin up to `slipFrames` frames after `begin`,
// because each chained step starts in the frame in which the step before it ends.
struct Leg {
  float from, to;
  Ease ease;
  double begin, duration;
  int slipFrames = 0;
};

// The value matches the leg at `t` seconds for one of its possible start frames.
inline ::testing::AssertionResult FollowsLeg(float actual, const Leg& leg, double t,
                                             float tolerance = 0.01f) {
  std::string candidates;
  for (int k = 0; k <= leg.slipFrames; ++k) {
    const float v = Expected(leg.from, leg.to, leg.ease, leg.begin + k / 60.0, leg.duration, t);
    if (std::abs(actual - v) <= tolerance * std::max(1.0f, std::abs(leg.to - leg.from)))
      return ::testing::AssertionSuccess();
    candidates.append(" ").append(std::to_string(v));
  }
  return ::testing::AssertionFailure()
         << "is " << actual << " at " << t << " s, expected one of" << candidates;
}

inline UiRect& MakeElement(World& world, const char* name, Transform* parent) {
  auto& rect = world.CreateObject(name, parent).AddComponent<UiRect>();
  rect.sizeDelta = {200, 100};
  return rect;
}

inline Image& MakeImage(World& world, const char* name, Transform* parent, Color color) {
  UiRect& rect = MakeElement(world, name, parent);
  auto& image = rect.gameObject().AddComponent<Image>();
  image.color = color;
  return image;
}

inline float ScaleOf(const UiRect& rect) {
  return rect.transform().localScale().x;
}

}  // namespace sr::testing
