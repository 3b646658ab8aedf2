#include <gtest/gtest.h>

#include "platform/testing/test_world.h"

namespace sr {
namespace {

struct Value : Component {
  float v = 0;
  Tween& To(float end, float duration) {
    return world().tweens().To<float>(
        this, [this] { return v; }, [this](float x) { v = x; }, end, duration);
  }
};

TEST(Tweens, StartValueIsReadOnTheFirstStepAfterTheDelay) {
  TestWorld w;
  auto& value = w->CreateObject("v").AddComponent<Value>();
  value.v = 0;
  value.To(10, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
  w.Step();  // the first step, in the frame it was made, takes no time
  w.Step(10);
  value.v = 5;  // changed during the delay: the tween starts from here
  w.Step(20);   // 0.5 s: the delay ends on this frame
  EXPECT_FLOAT_EQ(value.v, 5.0f);
  w.Step(30);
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
  EXPECT_NEAR(value.v, 0.75f, 1e-3);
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
  t.Kill(true);
  EXPECT_FLOAT_EQ(value.v, 3);
  EXPECT_TRUE(completed);
  w->tweens().KillAll(value);
}

TEST(Tweens, TransformTweensMoveScaleAndJump) {
  TestWorld w;
  GameObject& o = w->CreateObject("o");
  w->tweens().Move(o.transform(), {0, 0, 10}, 0.5f);
  w->tweens().Scale(o.transform(), 2.0f, 0.5f);
  w.Step(40);
  EXPECT_EQ(o.transform().position(), Vec3(0, 0, 10));
  EXPECT_EQ(o.transform().localScale(), Vec3(2));

  GameObject& plate = w->CreateObject("plate");
  float highest = 0;
  w->tweens().LocalJump(plate.transform(), {4, 0, 0}, 2.0f, 1, 0.5f);
  for (int i = 0; i < 40; ++i) {
    w.Step();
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
  seq.Append(value.To(1, 0.25f).OnComplete([&] { order.push_back("up"); }))
      .AppendInterval(0.25f)
      .AppendCallback([&] { order.push_back("callback"); })
      .Append(value.To(0, 0.25f).OnComplete([&] { order.push_back("down"); }))
      .OnComplete([&] { order.push_back("done"); });
  seq.Play();
  w.Step(20);  // 0.33 s: up done, in the interval
  EXPECT_EQ(order, (std::vector<std::string>{"up"}));
  EXPECT_FLOAT_EQ(value.v, 1);
  w.Step(30);
  EXPECT_EQ(order, (std::vector<std::string>{"up", "callback", "down", "done"}));
  EXPECT_FLOAT_EQ(value.v, 0);
}

class Curves : public ::testing::TestWithParam<Ease> {};

TEST_P(Curves, StartAtZeroEndAtOne) {
  EXPECT_FLOAT_EQ(Evaluate(GetParam(), 0), 0);
  EXPECT_FLOAT_EQ(Evaluate(GetParam(), 1), 1);
  EXPECT_NEAR(Evaluate(GetParam(), 0.999f), 1, 0.05f) << static_cast<int>(GetParam());
}

std::vector<Ease> AllCurves() {
  std::vector<Ease> all;
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) all.push_back(static_cast<Ease>(i));
  return all;
}

const char* CurveName(Ease ease) {
  static const char* const kNames[] = {
      "Linear",     "InSine",    "OutSine",    "InOutSine",    "InQuad",   "OutQuad",
      "InOutQuad",  "InCubic",   "OutCubic",   "InOutCubic",   "InQuart",  "OutQuart",
      "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint",   "InExpo",   "OutExpo",
      "InOutExpo",  "InCirc",    "OutCirc",    "InOutCirc",    "InBack",   "OutBack",
      "InOutBack",  "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
      "InOutBounce"};
  return kNames[static_cast<int>(ease)];
}

INSTANTIATE_TEST_SUITE_P(Every, Curves, ::testing::ValuesIn(AllCurves()),
                         [](const auto& info) { return std::string(CurveName(info.param)); });

TEST(Curves, ShapesMatchTheirNames) {
  EXPECT_LT(Evaluate(Ease::InQuad, 0.5f), 0.5f);
  EXPECT_GT(Evaluate(Ease::OutQuad, 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InOutQuad, 0.5f), 0.5f);
  EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.0f);   // pulls back first
  EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1.0f);  // overshoots
  EXPECT_NEAR(Evaluate(Ease::InExpo, 0.5f), 0.03125f, 1e-5);
}

}  // namespace
}  // namespace sr
