/*
 * Drives the game's small UI components frame by frame in a test world and checks what they leave
 * on scale, alpha, colour and text. Timed checks call Start on the stopwatch right after the
 * action that begins an animation, move on with RunTo, and compare with a curve from Expected, so
 * most durations and eases are spelled out here and not read from the component. The start has to
 * follow the action at once, since frames are counted from it. The caption cases come from a
 * table, and each builds its own world.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/ui/button_animations.h"
#include "game/ui/game_play_screen.h"
#include "game/ui/hide_while_shown.h"
#include "game/ui/level_number.h"
#include "game/ui/popup_controller.h"
#include "platform/store/settings_store.h"
#include "platform/testing/case_name.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "ui_test_support.h"

namespace sr {
namespace {

using testing::Expected;

class WidgetTest : public ::testing::Test {
 protected:
  TestWorld tw;
  // Holds a reference to tw, so it has to stay declared after it.
  testing::Stopwatch clock{tw};
};

// Closing the panel halfway through the fade brings the screen back whole at once, and the
// fade left running does not take it away again.
TEST_F(WidgetTest, WhatAPanelHidesFadesWhileItShowsAndReturnsWhenItCloses) {
  CanvasGroup& row = tw->CreateObject("Row").AddComponent<CanvasGroup>();
  GameObject& panel = tw->CreateObject("Panel");
  // The panel is off before the component is added, so the list of what to hide is filled by the
  // time the panel is switched on.
  panel.SetActive(false);
  HideWhileShown& hide = panel.AddComponent<HideWhileShown>();
  hide.hidden.push_back(Ref<CanvasGroup>(row));
  panel.SetActive(true);
  tw.StepSeconds(hide.fadeSeconds / 2);
  EXPECT_GT(row.alpha, 0);
  EXPECT_LT(row.alpha, 1);
  panel.SetActive(false);
  EXPECT_EQ(row.alpha, 1);
  // A whole fade length outlasts the half that was left, so a fade still writing alpha would show
  // up here.
  tw.StepSeconds(hide.fadeSeconds);
  EXPECT_EQ(row.alpha, 1);
  panel.SetActive(true);
  tw.StepSeconds(hide.fadeSeconds + 0.05);
  EXPECT_EQ(row.alpha, 0);
}

TEST_F(WidgetTest, PopupIsHiddenFromCreationAndBouncesIn) {
  GameObject& object = tw->CreateObject("Popup");
  auto& popup = object.AddComponent<PopupController>();
  // No frame has run yet, so the hiding has to happen while the component is being added.
  EXPECT_FALSE(object.activeSelf());
  EXPECT_EQ(object.transform().localScale(), Vec3(0));
  popup.Show();
  EXPECT_TRUE(object.activeSelf());
  clock.Start();
  // RunTo(0.2) makes 13 steps, because the count climbs from -1 to 12 and the first frame only
  // shows the start value. At 0.8 s the 0.7 s bounce is over and Expected clamps to exactly 1.
  for (double t : {0.2, 0.35, 0.5, 0.8}) {
    clock.RunTo(t);
    EXPECT_NEAR(object.transform().localScale().x, Expected(0, 1, Ease::OutBounce, 0, 0.7, t), 0.01)
        << "at " << t << " s";
  }
}

TEST_F(WidgetTest, PopupVanishesOnlyWhenItsWaitEnds) {
  GameObject& object = tw->CreateObject("Popup");
  auto& popup = object.AddComponent<PopupController>();
  popup.Show();
  // One second outlasts the 0.7 s bounce, so Hide meets a popup at rest.
  tw.StepSeconds(1);
  popup.Hide(0);
  EXPECT_TRUE(object.activeSelf()) << "Hide(0) waits for the sequence to resume";
  tw.Step();
  EXPECT_FALSE(object.activeSelf());
  EXPECT_EQ(object.transform().localScale(), Vec3(0));

  popup.Show();
  tw.StepSeconds(1);
  popup.Hide(0.5f);
  clock.Start();
  clock.RunTo(0.45);
  EXPECT_TRUE(object.activeSelf());
  EXPECT_FLOAT_EQ(object.transform().localScale().x, 1) << "no shrinking on the way out";
  clock.RunTo(0.5);
  EXPECT_FALSE(object.activeSelf());
}

TEST_F(WidgetTest, ButtonSquashesTapsAndBouncesBack) {
  GameObject& object = tw->CreateObject("Button");
  auto& squash = object.AddComponent<ButtonAnimations>();
  squash.Tap();
  clock.Start();
  // Halfway down, OutQuad has covered three quarters of the way from 1 to 0.9, so the scale is
  // about 0.925.
  clock.RunTo(0.1);
  EXPECT_NEAR(object.transform().localScale().x, Expected(1, 0.9f, Ease::OutQuad, 0, 0.2, 0.1),
              0.002);
  EXPECT_TRUE(tw.hapticsPlayed().empty()) << "the tap comes between the two halves";
  clock.RunTo(0.2);
  EXPECT_EQ(tw.hapticsPlayed(), std::vector<HapticPattern>{HapticPattern::MediumImpact});
  clock.RunTo(0.3);
  EXPECT_NEAR(object.transform().localScale().x, Expected(0.9f, 1, Ease::OutBounce, 0.2, 0.2, 0.3),
              0.002);
  // The two halves of 0.2 s end at 0.4 s; this is three frames later.
  clock.RunTo(0.45);
  EXPECT_FLOAT_EQ(object.transform().localScale().x, 1);
}

TEST_F(WidgetTest, RapidTapsEachSquashAndVibrateAndEndAtFullSize) {
  GameObject& object = tw->CreateObject("Button");
  auto& squash = object.AddComponent<ButtonAnimations>();
  for (int i = 0; i < 3; ++i) {
    squash.Tap();
    // Three frames are 0.05 s, well inside the 0.2 s way down, so the next tap comes before this
    // one has reached its vibration. All three vibrations must still arrive.
    tw.Step(3);
  }
  tw.StepSeconds(1);
  EXPECT_EQ(tw.hapticsPlayed().size(), 3u);
  EXPECT_FLOAT_EQ(object.transform().localScale().x, 1);
}

TEST_F(WidgetTest, GameplayScreenOpensBlackAndClearsInThreeTenths) {
  GameObject& object = tw->CreateObject("GamePlayScreen");
  auto& screen = object.AddComponent<GamePlayScreen>();
  // The image starts grey and fully transparent, so the opaque black expected below can only come
  // from the screen.
  Image& fade =
      testing::MakeImage(tw.world(), "FadeIn", &object.transform(), {0.5f, 0.5f, 0.5f, 0});
  screen.FadeIn = Ref<Image>(fade);
  // As in a scene: the component is enabled before its first frame, with the fade assigned.
  object.SetActive(false);
  object.SetActive(true);
  clock.Start();
  // The count starts at -1, so running to 0 still steps one frame, the one that shows the start of
  // the fade.
  clock.RunTo(0);
  EXPECT_EQ(fade.color, (Color{0, 0, 0, 1}));
  clock.RunTo(0.15);
  EXPECT_NEAR(fade.color.a, Expected(1, 0, Ease::OutSine, 0, 0.3, 0.15), 0.01);
  clock.RunTo(0.35);
  EXPECT_FLOAT_EQ(fade.color.a, 0);

  // Later enablings fade from the colour the image has then.
  fade.color = {0.2f, 0.2f, 0.2f, 0.6f};
  object.SetActive(false);
  object.SetActive(true);
  clock.Start();
  clock.RunTo(0.15);
  // Halfway through OutSine about 29% of the start value is left, which is 0.18 from 0.6. A fade
  // starting from full opacity again would stand at 0.29.
  EXPECT_NEAR(fade.color.a, Expected(0.6f, 0, Ease::OutSine, 0, 0.3, 0.15), 0.01);
  EXPECT_FLOAT_EQ(fade.color.r, 0.2f);
}

struct Caption {
  // Empty means that the key is never written to the store, which differs from a stored zero.
  std::optional<int> stored;
  bool showNextLevel;
  bool showWithText;
  const char* expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Caption.
void PrintTo(const Caption& c, std::ostream* out) {
  *out << "stored " << (c.stored ? std::to_string(*c.stored) : "none")
       << (c.showNextLevel ? ", next" : "") << (c.showWithText ? ", with text" : "");
}

class LevelNumberTest : public ::testing::TestWithParam<Caption> {};

TEST_P(LevelNumberTest, WritesTheStoredLevelOnItsFirstFrame) {
  const Caption& c = GetParam();
  TestWorld tw;
  // The number has to be stored before the first step, because the caption is written then and not
  // again.
  if (c.stored) tw.store().SetInt("levelCount", *c.stored);
  GameObject& object = tw->CreateObject("Level");
  auto& text = object.AddComponent<Text>();
  text.text = "Level";
  auto& number = object.AddComponent<LevelNumber>();
  number.showNextLevel = c.showNextLevel;
  number.showWithText = c.showWithText;
  number.textObject = Ref<Text>(text);
  tw.Step();
  EXPECT_EQ(text.text, c.expected);
  // Written once: a number stored later in the scene is not shown.
  tw.store().SetInt("levelCount", 40);
  tw.Step();
  EXPECT_EQ(text.text, c.expected);
}

// With showNextLevel the stored number goes up by one, so 7 reads as 8, and showWithText puts the
// word in front. A negative number is shown as it is. With nothing stored only the word remains,
// even when the next level is asked for.
const Caption kCaptions[] = {
    {std::nullopt, true, true, "Level"},
    {7, true, true, "Level 8"},
    {7, false, false, "7"},
    {7, true, false, "8"},
    {12, false, true, "Level 12"},
    {-3, false, true, "Level -3"},
};

// Test names are built from the expected text and must be unique within the suite, so two rows
// should not expect the same caption.
INSTANTIATE_TEST_SUITE_P(Cases, LevelNumberTest, ::testing::ValuesIn(kCaptions),
                         [](const auto& info) { return CaseName("shows", info.param.expected); });

}  // namespace
}  // namespace sr
