/*
 * Puts the win and the lose panel through the same checks of their entrance and their exit. The
 * fixture builds a panel that is switched off and wires its elements; SwitchOn then activates it
 * and starts the stopwatch, so times count from that moment. Expected values come from easing
 * curves with a start and a duration, compared with the live colours, scales and positions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/ui/level_completed_panel.h"
#include "game/ui/level_failed_panel.h"
#include "ui_test_support.h"

namespace sr {
namespace {

using testing::Expected;
using testing::ScaleOf;

enum class PanelKind { Win, Lose };

std::string PanelName(const ::testing::TestParamInfo<PanelKind>& info) {
  return info.param == PanelKind::Win ? "WinPanel" : "LosePanel";
}

// A panel as the scene has it: switched off, its elements at full size and opaque.
class EndOfLevelPanelTest : public ::testing::TestWithParam<PanelKind> {
 protected:
  EndOfLevelPanelTest() {
    World& world = tw.world();
    GameObject& object = world.CreateObject("Panel");
    // Switched off before the component is added, so the panel is first activated with all its
    // references set.
    object.SetActive(false);
    if (GetParam() == PanelKind::Win)
      panel = &object.AddComponent<LevelCompletedPanel>();
    else
      panel = &object.AddComponent<LevelFailedPanel>();
    Transform* root = &object.transform();
    background = &testing::MakeImage(world, "Background", root, {0.1f, 0.2f, 0.3f, 1});
    ribbon = &testing::MakeElement(world, "Ribbon", root);
    level = &testing::MakeElement(world, "Level", root);
    feedback = &testing::MakeElement(world, "Feedback", root);
    button = &testing::MakeElement(world, "Button", root);
    // Starts opaque, so the zero alpha expected during the entrance has to come from the panel's
    // own reset.
    fade = &testing::MakeImage(world, "FadeOut", root, {0, 0, 0, 1});
    panel->Background = Ref<Image>(*background);
    panel->Ribbon = Ref<UiRect>(*ribbon);
    panel->Level = Ref<UiRect>(*level);
    panel->Feedback = Ref<UiRect>(*feedback);
    panel->Button = Ref<UiRect>(*button);
    panel->FadeOut = Ref<Image>(*fade);
    tw.Step();
  }

  void SwitchOn() {
    panel->gameObject().SetActive(true);
    clock.Start();
  }

  // Every element against the entrance at `t` seconds after switching on.
  void ExpectEntranceAt(double t) {
    // The entrance is staggered: background 0 to 0.4 s, ribbon 0.2 to 0.6 s, level and feedback
    // 0.6 to 1.0 s, button 1.0 to 1.4 s. At 0.5 s the ribbon is three quarters through its time
    // and the level is still at zero.
    clock.RunTo(t);
    const std::string at = " at " + std::to_string(t) + " s";
    EXPECT_NEAR(background->color.a, Expected(0, 1, Ease::OutQuad, 0, 0.4, t), 0.02)
        << "background" << at;
    EXPECT_NEAR(ScaleOf(*ribbon), Expected(0, 1, Ease::OutBounce, 0.2, 0.4, t), 0.02)
        << "ribbon" << at;
    EXPECT_NEAR(ScaleOf(*level), Expected(0, 1, Ease::OutBounce, 0.6, 0.4, t), 0.02)
        << "level" << at;
    EXPECT_NEAR(ScaleOf(*feedback), Expected(0, 1, Ease::OutBounce, 0.6, 0.4, t), 0.02)
        << "feedback" << at;
    EXPECT_NEAR(ScaleOf(*button), Expected(0, 1, Ease::OutBounce, 1.0, 0.4, t), 0.02)
        << "button" << at;
    EXPECT_FLOAT_EQ(fade->color.a, 0) << "fade" << at;
  }

  TestWorld tw;
  // Built from tw, so it has to be declared after it.
  testing::Stopwatch clock{tw};
  EndOfLevelPanel* panel = nullptr;
  Image* background = nullptr;
  UiRect* ribbon = nullptr;
  UiRect* level = nullptr;
  UiRect* feedback = nullptr;
  UiRect* button = nullptr;
  Image* fade = nullptr;
};

TEST_P(EndOfLevelPanelTest, SwitchingOnResetsAndPlaysTheEntrance) {
  SwitchOn();
  EXPECT_FLOAT_EQ(background->color.a, 0);
  EXPECT_FLOAT_EQ(background->color.r, 0.1f) << "only the alpha is reset";
  for (const UiRect* element : {ribbon, level, feedback, button})
    EXPECT_EQ(element->transform().localScale(), Vec3(0)) << element->gameObject().name();
  // The times rise because the clock runs forward through one entrance; 1.5 s lies just past the
  // button's end at 1.4 s.
  for (double t : {0.1, 0.25, 0.3, 0.5, 0.7, 0.75, 0.9, 1.1, 1.25, 1.5}) ExpectEntranceAt(t);
}

TEST_P(EndOfLevelPanelTest, EverySwitchOnFromOffReplaysTheEntrance) {
  SwitchOn();
  clock.RunTo(1.5);
  panel->gameObject().SetActive(false);
  SwitchOn();
  // Time 0.0 comes first to catch elements left at full size from the first showing.
  for (double t : {0.0, 0.25, 0.75, 1.5}) ExpectEntranceAt(t);
}

TEST_P(EndOfLevelPanelTest, HideCoversThePanelInThreeTenths) {
  SwitchOn();
  clock.RunTo(1.5);
  // Turning the element tells a move along its own axis from one along the world's z axis.
  feedback->transform().SetLocalEuler({0, 90, 0});  // its forward axis is +x now
  const Vec3 start = feedback->transform().position();
  panel->Hide();
  clock.Start();
  clock.RunTo(0.15);
  EXPECT_NEAR(fade->color.a, Expected(0, 1, Ease::OutBack, 0, 0.3, 0.15), 0.02);
  // Only the lose panel pushes its feedback back, by three units; on the win panel it has to stay
  // where it is.
  const Vec3 backwards = GetParam() == PanelKind::Lose ? Vec3(-3, 0, 0) : Vec3(0);
  // OutQuad at half time is 0.75, so the lose panel's feedback should have moved 2.25 of its 3
  // units.
  const Vec3 halfway = start + backwards * Evaluate(Ease::OutQuad, 0.5f);
  EXPECT_NEAR(glm::distance(feedback->transform().position(), halfway), 0, 0.05);
  clock.RunTo(0.35);
  EXPECT_FLOAT_EQ(fade->color.a, 1);
  EXPECT_NEAR(glm::distance(feedback->transform().position(), start + backwards), 0, 1e-4);
  EXPECT_TRUE(panel->gameObject().activeSelf()) << "the panel leaves with the scene";
}

INSTANTIATE_TEST_SUITE_P(BothPanels, EndOfLevelPanelTest,
                         ::testing::Values(PanelKind::Win, PanelKind::Lose), PanelName);

}  // namespace
}  // namespace sr
