/*
 * Walks a built runner into an obstacle on a small hand-made stage and checks what the hit leaves
 * behind. Each case sets up settings, a level manager and a floor, lets the scene settle, switches
 * the level to Playing and then moves the body onto the obstacle. The number of plates on the
 * obstacle decides the outcome: ten must lose the level and start the ragdoll, three must do
 * neither. One flag in the case is the expected value of all these checks, so the same body serves
 * both outcomes.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "content/game/runner.h"
#include "content/level/track_templates.h"
#include "game/flow/game_settings.h"
#include "game/flow/level_manager.h"
#include "game/flow/settings.h"
#include "game/runner/ragdoll_controller.h"
#include "game/stacks/plate.h"
#include "game/stacks/stack_controller.h"
#include "game/stacks/stack_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/testing/test_world.h"

namespace sr {
namespace {

struct KnockoutCase {
  std::string name;
  int obstaclePlates;
  bool limp;
};

std::ostream& operator<<(std::ostream& os, const KnockoutCase& c) {
  return os << c.name;
}

class Knockout : public ::testing::TestWithParam<KnockoutCase> {};

// The runner on the ground walks into an obstacle while playing.
TEST_P(Knockout, AnObstacleThatTakesTheFullerHandLeavesTheRunnerLimp) {
  const KnockoutCase& c = GetParam();
  TestWorld tw;
  GameSettings tuning;
  tw->CreateObject("Settings").AddComponent<Settings>()._settings = &tuning;
  LevelManager& level = tw->CreateObject("LevelManager").AddComponent<LevelManager>();
  GameObject& ground = tw->CreateObject("Ground");
  ground.transform().SetPosition({0, -0.5f, 0});
  // One unit thick and centred at y -0.5, so its top lies at y 0.
  ground.AddComponent<BoxCollider>().size = {20, 1, 40};
  GameObject& runner = BuildRunner(tw.world());
  tw->Instantiate(ObstacleTemplate(c.obstaclePlates), {0, 0, 3}, Quat(1, 0, 0, 0));
  tw.Step(2);
  level.state = LevelState::Playing;
  tw.Step(3);  // the hands take up their plates
  // The target is the obstacle's own z of 3, reached through the rigidbody; the two steps that
  // follow let the contact take effect.
  runner.GetComponent<Rigidbody>()->MovePosition({0, 0, 3});
  tw.Step(2);

  const RagdollController& ragdoll = *runner.GetComponentInChildren<RagdollController>();
  EXPECT_EQ(level.state() == LevelState::Lost, c.limp) << c.name;
  EXPECT_EQ(ragdoll.ragdollActive, c.limp) << c.name;
  // The left hand is not the one the obstacle takes from, so its plates show whether the ragdoll
  // made it let go.
  const StackController& kept = *runner.GetComponent<StackManager>()->leftStack;
  ASSERT_FALSE(kept.plates.empty());
  const Plate& held = *kept.plates.front();
  EXPECT_EQ(held.inStack, !c.limp) << c.name << ": the other hand lets go";
  // Plates still held have no fall to measure.
  if (!c.limp) return;
  const float before = held.transform().position().y;
  tw.StepSeconds(1.5);
  EXPECT_LT(held.transform().position().y, before - 0.3f) << "its plates fall";
  EXPECT_GT(held.transform().position().y, -0.2f) << "onto the ground";
}

INSTANTIATE_TEST_SUITE_P(Obstacles, Knockout,
                         ::testing::Values(KnockoutCase{"takes_the_whole_hand", 10, true},
                                           KnockoutCase{"takes_some_plates", 3, false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace sr
