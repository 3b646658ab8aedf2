/*
 * Checks tweens by stepping a test world frame by frame and reading the tweened value, then checks
 * the easing curves on their own through Evaluate. The tween tests put a small component on an
 * object, start tweens from it and count frames to know where the value should be. A tween's first
 * step takes no time, so half a second needs 31 frames from its creation. The curve tests share
 * one table of reference values and run once for each row.
 */
#include <gtest/gtest.h>

#include "platform/testing/test_world.h"

namespace sr {
namespace {

struct Value : Component {
  float v = 0;
  Tween& To(float end, float duration) {
    // The component passes itself as the target, which ties the tween to its life: both lambdas
    // hold this and must not run after it is gone.
    return world().tweens().To<float>(
        this, [this] { return v; }, [this](float x) { v = x; }, end, duration);
  }
};

TEST(Tweens, StartValueIsReadOnTheFirstStepAfterTheDelay) {
  TestWorld w;
  auto& value = w->CreateObject("v").AddComponent<Value>();
  value.v = 0;
  // One second from the start value to 10, after half a second of waiting. The frames below are
  // counted against this: 1 for the first step, 30 of delay, then 60 of movement.
  value.To(10, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
  w.Step();  // the first step, in the frame it was made, takes no time
  w.Step(10);
  value.v = 5;  // changed during the delay: the tween starts from here
  w.Step(20);   // 0.5 s: the delay ends on this frame
  // Still exactly 5: the delay is used up but no time has gone into the movement.
  EXPECT_FLOAT_EQ(value.v, 5.0f);
  w.Step(30);
  // Half of the way from 5 to 10 is 7.5; a start read at creation would have given 5 here.
  EXPECT_NEAR(value.v, 7.5f, 0.01f);
  w.Step(30);
  EXPECT_FLOAT_EQ(value.v, 10.0f);
}

TEST(Tweens, DefaultCurveIsOutQuadAndCompletionRunsOnce) {
  TestWorld w;
  auto& value = w->CreateObject("v").AddComponent<Value>();
  int completed = 0;
  value.To(1, 1.0f).OnComplete([&] { ++completed; });
  w.Step(31);  // first step in frame 1, then 30 frames = 0.5 s
  EXPECT_NEAR(value.v, Evaluate(Ease::OutQuad, 0.5f), 1e-3);
  // OutQuad at half time is 1 - (1 - 0.5)^2 = 0.75, where a linear curve would give 0.5.
  EXPECT_NEAR(value.v, 0.75f, 1e-3);
  // Only 30 more frames are needed; the rest would show a callback that runs again after the end.
  w.Step(60);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(w->tweens().activeCount(), 0u);
}

TEST(Tweens, DieWithTheirTargetWithoutCompleting) {
  TestWorld w;
  auto& value = w->CreateObject("v").AddComponent<Value>();
  bool completed = false;
  value.To(1, 0.5f).OnComplete([&] { completed = true; });
  w.Step(5);
  // The value reference is dead from here on, so the checks below read only the flag and the
  // count.
  w->DestroyImmediate(value.gameObject());
  w.Step(60);
  EXPECT_FALSE(completed);
  EXPECT_EQ(w->tweens().activeCount(), 0u);
}

TEST(Tweens, KillCanCompleteAtOnce) {
  TestWorld w;
  auto& value = w->CreateObject("v").AddComponent<Value>();
  bool completed = false;
  Tween& t = value.To(3, 10).OnComplete([&] { completed = true; });
  // No frame has run yet, so the end value and the callback must both come from this call and not
  // from a step.
  t.Kill(true);
  EXPECT_FLOAT_EQ(value.v, 3);
  EXPECT_TRUE(completed);
  // The only tween of this target has been killed already; asking again must do no harm.
  w->tweens().KillAll(value);
}

TEST(Tweens, TransformTweensMoveScaleAndJump) {
  TestWorld w;
  GameObject& o = w->CreateObject("o");
  w->tweens().Move(o.transform(), {0, 0, 10}, 0.5f);
  w->tweens().Scale(o.transform(), 2.0f, 0.5f);
  // Both need 31 frames, so 40 leave some over, and the exact comparisons ask for the end values
  // themselves and not values close to them.
  w.Step(40);
  EXPECT_EQ(o.transform().position(), Vec3(0, 0, 10));
  EXPECT_EQ(o.transform().localScale(), Vec3(2));

  GameObject& plate = w->CreateObject("plate");
  float highest = 0;
  w->tweens().LocalJump(plate.transform(), {4, 0, 0}, 2.0f, 1, 0.5f);
  for (int i = 0; i < 40; ++i) {
    w.Step();
    // The peak lies in the middle of the jump and is gone by the end, so it has to be caught frame
    // by frame.
    highest = std::max(highest, plate.transform().localPosition().y);
  }
  EXPECT_NEAR(highest, 2.0f, 0.05f);
  EXPECT_EQ(plate.transform().localPosition(), Vec3(4, 0, 0));
}

TEST(TweenSequences, AppendIntervalAndCallbackPlayInOrder) {
  TestWorld w;
  auto& value = w->CreateObject("v").AddComponent<Value>();
  std::vector<std::string> order;
  auto& seq = w->tweens().Sequence();
  // Timeline: up until 0.25 s, pause until 0.5 s, callback, down until 0.75 s, done. Both tweens
  // drive the same value, so the second must wait for its turn or it would fight the first.
  seq.Append(value.To(1, 0.25f).OnComplete([&] { order.push_back("up"); }))
      .AppendInterval(0.25f)
      .AppendCallback([&] { order.push_back("callback"); })
      .Append(value.To(0, 0.25f).OnComplete([&] { order.push_back("down"); }))
      .OnComplete([&] { order.push_back("done"); });
  seq.Play();
  w.Step(20);  // 0.33 s: up done, in the interval
  EXPECT_EQ(order, (std::vector<std::string>{"up"}));
  EXPECT_FLOAT_EQ(value.v, 1);
  // Brings the total to 50 frames, past the 46 that the 0.75 s and the first step need.
  w.Step(30);
  EXPECT_EQ(order, (std::vector<std::string>{"up", "callback", "down", "done"}));
  EXPECT_FLOAT_EQ(value.v, 0);
}

// Each curve at three points, from the standard easing formulas: a wrong coefficient or a
// swapped branch moves at least one of them.
struct CurvePoints {
  Ease ease;
  // On the InOut curves the first two points fall in the first half and the last in the second.
  // InOutQuad gives 2 * 0.45^2 = 0.405 before the middle and 1 - 2 * 0.2^2 = 0.92 after it.
  float at20, at45, at80;  // the value at t = 0.2, 0.45 and 0.8
};

const CurvePoints kCurves[] = {
    {Ease::Linear, 0.200000f, 0.450000f, 0.800000f},
    {Ease::InSine, 0.048943f, 0.239594f, 0.690983f},
    {Ease::OutSine, 0.309017f, 0.649448f, 0.951057f},
    {Ease::InOutSine, 0.095492f, 0.421783f, 0.904508f},
    {Ease::InQuad, 0.040000f, 0.202500f, 0.640000f},
    {Ease::OutQuad, 0.360000f, 0.697500f, 0.960000f},
    {Ease::InOutQuad, 0.080000f, 0.405000f, 0.920000f},
    {Ease::InCubic, 0.008000f, 0.091125f, 0.512000f},
    {Ease::OutCubic, 0.488000f, 0.833625f, 0.992000f},
    {Ease::InOutCubic, 0.032000f, 0.364500f, 0.968000f},
    {Ease::InQuart, 0.001600f, 0.041006f, 0.409600f},
    {Ease::OutQuart, 0.590400f, 0.908494f, 0.998400f},
    {Ease::InOutQuart, 0.012800f, 0.328050f, 0.987200f},
    {Ease::InQuint, 0.000320f, 0.018453f, 0.327680f},
    {Ease::OutQuint, 0.672320f, 0.949672f, 0.999680f},
    {Ease::InOutQuint, 0.005120f, 0.295245f, 0.994880f},
    {Ease::InExpo, 0.003906f, 0.022097f, 0.250000f},
    {Ease::OutExpo, 0.750000f, 0.955806f, 0.996094f},
    {Ease::InOutExpo, 0.007812f, 0.250000f, 0.992188f},
    {Ease::InCirc, 0.020204f, 0.106971f, 0.400000f},
    {Ease::OutCirc, 0.600000f, 0.835165f, 0.979796f},
    {Ease::InOutCirc, 0.041742f, 0.282055f, 0.958258f},
    {Ease::InBack, -0.046451f, -0.098388f, 0.294198f},
    {Ease::OutBack, 0.705802f, 1.065253f, 1.046451f},
    {Ease::InOutBack, -0.092556f, 0.259406f, 1.092556f},
    {Ease::InElastic, -0.001953f, 0.011049f, -0.125000f},
    {Ease::OutElastic, 1.125000f, 1.044194f, 1.001953f},
    {Ease::InOutElastic, -0.003906f, 0.043412f, 1.003906f},
    {Ease::InBounce, 0.060000f, 0.249844f, 0.697500f},
    {Ease::OutBounce, 0.302500f, 0.818906f, 0.940000f},
    {Ease::InOutBounce, 0.113750f, 0.462188f, 0.886250f},
};

const char* CurveName(Ease ease) {
  // Indexed by the number of the enum value, so the names must stand in the order of Ease; a new
  // curve needs its name at the same place.
  static const char* const kNames[] = {
      "Linear",     "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",
      "InOutQuad",  "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",  "OutQuart",
      "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",
      "InOutExpo",  "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
      "InOutBack",  "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
      "InOutBounce"};
  return kNames[static_cast<int>(ease)];
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CurvePoints. Failures then show the curve's name instead of raw bytes.
void PrintTo(const CurvePoints& c, std::ostream* os) {
  *os << CurveName(c.ease);
}

class Curves : public ::testing::TestWithParam<CurvePoints> {};

TEST_P(Curves, StartAtZeroEndAtOne) {
  const Ease ease = GetParam().ease;
  EXPECT_FLOAT_EQ(Evaluate(ease, 0), 0);
  EXPECT_FLOAT_EQ(Evaluate(ease, 1), 1);
  // Catches a curve that is exact at 1 but jumps there. The slack is needed by steep ends: InCirc
  // at 0.999 is 1 - sqrt(1 - 0.998001), about 0.955.
  EXPECT_NEAR(Evaluate(ease, 0.999f), 1, 0.05f) << CurveName(ease);
}

TEST_P(Curves, PassThroughTheirReferencePoints) {
  const CurvePoints& c = GetParam();
  EXPECT_NEAR(Evaluate(c.ease, 0.2f), c.at20, 1e-5f) << CurveName(c.ease) << " at 0.2";
  EXPECT_NEAR(Evaluate(c.ease, 0.45f), c.at45, 1e-5f) << CurveName(c.ease) << " at 0.45";
  EXPECT_NEAR(Evaluate(c.ease, 0.8f), c.at80, 1e-5f) << CurveName(c.ease) << " at 0.8";
}

INSTANTIATE_TEST_SUITE_P(Every, Curves, ::testing::ValuesIn(kCurves),
                         [](const auto& info) { return std::string(CurveName(info.param.ease)); });

// A plain test that runs once. The parameterized ones are registered as Every/Curves, so the
// shared name does not mix the two suites.
TEST(Curves, ShapesMatchTheirNames) {
  EXPECT_LT(Evaluate(Ease::InQuad, 0.5f), 0.5f);
  EXPECT_GT(Evaluate(Ease::OutQuad, 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InOutQuad, 0.5f), 0.5f);
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);   // pulls back first
  EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);  // overshoots
  // 2^(10 * 0.5 - 10) = 2^-5 = 0.03125.
  EXPECT_NEAR(Evaluate(Ease::InExpo, 0.5f), 0.03125f, 1e-5);
}

}  // namespace
}  // namespace sr
