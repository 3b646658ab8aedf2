#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "content/game/runner.h"
#include "game/flow/game_settings.h"
#include "game/flow/level_manager.h"
#include "game/flow/settings.h"
#include "game/runner/character_movement.h"
#include "game/runner/model_controller.h"
#include "game/stacks/plate.h"
#include "game/stacks/stack_controller.h"
#include "game/stacks/stack_manager.h"
#include "platform/core/layers.h"
#include "platform/physics/box_collider.h"
#include "platform/testing/test_world.h"

namespace sr {
namespace {

constexpr float kGapStart = 30;  // world z where the water begins
constexpr float kGapEnd = 45;
constexpr float kEdge = 7;       // world x of the floor's sides

// The character runner as the level scenes build it, running from z 0 in play, on a floor with
// water from z 30 to 45 right of `waterFrom` (world x).
class CharacterRunner : public ::testing::Test {
 protected:
  void Build(float waterFrom = -kEdge, float runnerX = 0) {
    tw->CreateObject("Settings").AddComponent<Settings>()._settings = &tuning;
    level = &tw->CreateObject("LevelManager").AddComponent<LevelManager>();
    Slab("Floor", kGroundLayer, -kEdge, kEdge, -10, kGapStart);
    Slab("Water", kGapLayer, waterFrom, kEdge, kGapStart, kGapEnd);
    if (waterFrom > -kEdge) Slab("Dry Half", kGroundLayer, -kEdge, waterFrom, kGapStart, kGapEnd);
    Slab("Floor Beyond", kGroundLayer, -kEdge, kEdge, kGapEnd, 300);
    runner = &BuildRunner(tw.world(), RunnerKind::Character);
    runner->transform().SetPosition({runnerX, 0, 0});
    movement = runner->GetComponent<CharacterMovement>();
    rules = runner->GetComponent<StackManager>();
    tw.Step(3);
    tw.Tap();
    tw.Step(10);
  }

  void Slab(const char* name, int layer, float x0, float x1, float z0, float z1) {
    GameObject& slab = tw->CreateObject(name);
    slab.SetLayer(layer);
    slab.transform().SetPosition({(x0 + x1) / 2, -0.09f, (z0 + z1) / 2});
    slab.AddComponent<BoxCollider>().size = {x1 - x0, 0.2f, z1 - z0};
  }

  // How far the bottom plate of `hand` is from where it rides, above its hand, along world up.
  static float OffItsHand(const StackController& hand) {
    const Plate& bottom = *hand.plates.front();
    const float riding = hand.hand->transform().position().y + hand.plateHeight + 0.2f;
    return std::abs(bottom.transform().position().y - riding);
  }

  GameSettings tuning;
  TestWorld tw;
  LevelManager* level = nullptr;
  GameObject* runner = nullptr;
  CharacterMovement* movement = nullptr;
  StackManager* rules = nullptr;
};

// A ramp's jump lifts the figure a few units on top of the throw; the plates go up with it.
TEST_F(CharacterRunner, AJumpCarriesBothStacksWithTheLiftedHands) {
  Build();
  ASSERT_EQ(level->state(), LevelState::Playing);
  const ModelController& model = *runner->GetComponentInChildren<ModelController>();
  movement->AddRampImpact({0, 1, 0.5f}, 40);
  float highestLift = 0;
  float worst = 0;
  for (int frame = 0; frame < 120; ++frame) {
    tw.Step();
    highestLift = std::max(highestLift, model.currentOffset);
    worst = std::max({worst, OffItsHand(*rules->rightStack), OffItsHand(*rules->leftStack)});
  }
  ASSERT_GT(highestLift, 2) << "the figure is lifted well above the thrown runner";
  EXPECT_LT(worst, 0.5f) << "the stacks stay on the hands, at most a frame's rise behind";
}

struct GapLossCase {
  std::string name;
  float waterFrom;    // world x where the water begins
  float runnerX;      // world x the runner runs along
  bool otherIntoWater;  // the left hand, which keeps its plates, is over the water too
};
std::ostream& operator<<(std::ostream& os, const GapLossCase& c) { return os << c.name; }

class GapLossLetGo : public CharacterRunner, public ::testing::WithParamInterface<GapLossCase> {};

// The gap takes its plates from the right hand; the left hand still holds all of its own.
TEST_P(GapLossLetGo, TheOtherHandLetsGoOfItsPlates) {
  const GapLossCase& c = GetParam();
  Build(c.waterFrom, c.runnerX);
  const StackController& kept = *rules->leftStack;
  ASSERT_EQ(kept.plates.size(), static_cast<std::size_t>(kStartPlatesPerHand));
  for (int frame = 0; frame < 300 && level->state() == LevelState::Playing; ++frame) tw.Step();
  ASSERT_EQ(level->state(), LevelState::Lost) << c.name;
  ASSERT_TRUE(rules->rightStack->plates.empty()) << c.name << ": lost to the gap";

  const Plate& bottom = *kept.plates.front();
  const Plate& top = *kept.plates.back();
  EXPECT_FALSE(bottom.inStack) << c.name;
  EXPECT_FALSE(top.inStack) << c.name;
  const float held = top.transform().position().y;
  tw.StepSeconds(1);
  const float y = top.transform().position().y;
  EXPECT_LT(y, held - 1) << c.name << ": it no longer hangs where the hand held it";
  if (c.otherIntoWater)
    EXPECT_LT(y, -1) << c.name << ": through the water";
  else
    EXPECT_GT(y, -0.2f) << c.name << ": onto the floor";
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, GapLossLetGo,
    ::testing::ValuesIn(std::vector<GapLossCase>{
        {"water_across_the_floor", -kEdge, 0, true},
        {"the_other_hand_over_the_floor", 0, 0.1f, false},
    }),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace sr
