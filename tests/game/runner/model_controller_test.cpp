/*
 * Checks how the model controller turns level events and impacts into animator triggers, layer
 * weights and a vertical lift of the model. The fixture sets up a level manager and one model, and
 * a test starts play before it raises an event or an impact. Triggers are read back from the trace
 * in the order they were set, while the lift is followed frame by frame through the controller's
 * current offset.
 */
#include "game/runner/model_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/game_settings.h"
#include "game/flow/level_manager.h"
#include "game/flow/settings.h"
#include "platform/anim/animator.h"
#include "platform/testing/test_world.h"

namespace sr {
namespace {

// The level manager and a model carrying its animator and model controller.
class ModelControllerTest : public ::testing::Test {
 protected:
  ModelControllerTest() {
    tw->CreateObject("Settings").AddComponent<Settings>()._settings = &tuning;
    level = &tw->CreateObject("LevelManager").AddComponent<LevelManager>();
    GameObject& model = tw->CreateObject("Model");
    animator = &model.AddComponent<Animator>();
    controller = &model.AddComponent<ModelController>();
    tw.Step();
  }

  void Play() {
    tw.Tap();
    tw.Step();
    ASSERT_EQ(level->state(), LevelState::Playing);
  }

  // The triggers set on the model since the last clear, in order.
  std::vector<std::string> Triggers() const {
    std::vector<std::string> names;
    for (const std::string& line : tw.TraceOf("animator")) {
      // The search text is 11 characters long, so adding 11 lands on the first character of the
      // name, which then runs to the next quote. Each animator line in the trace is expected to
      // hold a trigger field.
      const auto at = line.find("\"trigger\":\"") + 11;
      names.push_back(line.substr(at, line.find('"', at) - at));
    }
    return names;
  }

  float ModelHeight() const { return controller->transform().position().y; }

  GameSettings tuning;
  TestWorld tw;
  LevelManager* level = nullptr;
  Animator* animator = nullptr;
  ModelController* controller = nullptr;
};

TEST_F(ModelControllerTest, FindsTheAnimatorOnCreation) {
  EXPECT_EQ(controller->animator.get(), animator);
}

TEST_F(ModelControllerTest, DancesOnEnteringTheLevelEndAndAgainOnTheWin) {
  Play();
  tw.ClearCaptures();
  level->EnterLevelEnd();
  EXPECT_EQ(Triggers(), std::vector<std::string>{"Dance"});
  // The captures are not cleared again after this, so the final list holds the dance from entering
  // the level end as well as the one from the win.
  tw.Step(30);
  EXPECT_EQ(animator->currentState(), "Dance");
  level->WinGame();
  EXPECT_EQ(Triggers(), (std::vector<std::string>{"Dance", "Dance"}));
}

TEST_F(ModelControllerTest, ALossFailsAndLetsTheArmsGoOfTheTrays) {
  Play();
  // Checked first so that the weight of 0 after the loss is known to be a change.
  ASSERT_FLOAT_EQ(animator->GetLayerWeight(1), 1);
  level->LoseGame();
  tw.Step(30);
  EXPECT_EQ(animator->currentState(), "Fail");
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0);
}

TEST_F(ModelControllerTest, AnImpactWhilePlayingLiftsTheModelAndThenSetsItDown) {
  Play();
  tw.ClearCaptures();
  controller->AddImpact(0.3f, "RampJump");
  EXPECT_EQ(Triggers(), std::vector<std::string>{"RampJump"});
  float highest = 0;
  float last = 0;
  bool rose = true;
  for (int frame = 0; frame < 5; ++frame) {
    tw.Step();
    // Compared before last is overwritten, so a single frame without a rise turns the flag off for
    // good.
    rose = rose && controller->currentOffset > last;
    last = controller->currentOffset;
    highest = std::max(highest, last);
  }
  EXPECT_TRUE(rose) << "rises for the first frames";
  // The jump's own hop is at most a quarter unit.
  EXPECT_NEAR(ModelHeight(), controller->currentOffset, 0.26f) << "the model carries the lift";
  // The highest lift was recorded in the five frames before this wait, so the model must pass one
  // unit within them. The 240 frames, four seconds, are for coming back down.
  tw.Step(240);
  EXPECT_GT(highest, 1.0f);
  EXPECT_FLOAT_EQ(controller->currentOffset, 0);
  EXPECT_NEAR(controller->impact, -0.3f, 1e-3f) << "settles where it keeps the lift at 0";
  EXPECT_NEAR(ModelHeight(), 0, 0.05f);
}

TEST_F(ModelControllerTest, AnImpactAtTheLevelEndSetsTheTriggerButLiftsNothing) {
  Play();
  level->EnterLevelEnd();
  tw.ClearCaptures();
  controller->AddImpact(0.3f, "RampJump");
  EXPECT_EQ(Triggers(), std::vector<std::string>{"RampJump"});
  // An impact during play lifts the model from its first frame, so 20 frames would be ample for a
  // wrongly applied lift to show.
  tw.Step(20);
  EXPECT_FLOAT_EQ(controller->currentOffset, 0);
  EXPECT_NEAR(ModelHeight(), 0, 0.05f);
}

struct ImpactCase {
  std::string name;
  float impact;
};

class LiftClamp : public ModelControllerTest, public ::testing::WithParamInterface<ImpactCase> {};

TEST_P(LiftClamp, StaysWithinGroundAndAThousandUnits) {
  Play();
  controller->AddImpact(GetParam().impact, "StackyJump");
  // The limits are checked after every frame, since an overshoot that is corrected later would be
  // missed by a check at the end. ASSERT stops at the first bad frame.
  for (int frame = 0; frame < 120; ++frame) {
    tw.Step();
    ASSERT_GE(controller->currentOffset, 0) << "frame " << frame;
    ASSERT_LE(controller->currentOffset, 1000) << "frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(Impacts, LiftClamp,
                         ::testing::Values(ImpactCase{"Huge", 1e7f}, ImpactCase{"Negative", -1e7f},
                                           ImpactCase{"Zero", 0}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace sr
