/*
 * Builds the runner alone, without a level around it, and checks how far a swipe moves it and how
 * its plates are held. Each test needs a settings object and a level manager in the world before
 * the runner is built. The swipe test runs on several screen sizes to show that the distance
 * depends on the share of the screen and not on pixels. The stack tests look at both hands before
 * play, and one of them also just after it begins.
 */
#include <gtest/gtest.h>

#include "content/game/runner.h"
#include "game/flow/game_settings.h"
#include "game/flow/level_manager.h"
#include "game/flow/settings.h"
#include "game/runner/player_movement.h"
#include "game/stacks/stack_controller.h"
#include "platform/testing/test_world.h"

namespace sr {
namespace {

// The parameter is the screen's width and height in pixels.
class RunnerTuning : public ::testing::TestWithParam<Vec2> {};

// A player's swipe across half the screen, in the frames a quick thumb takes.
void Swipe(TestWorld& tw, float fromX, float toX, int frames) {
  // Starts at 1 because the pointer is already at fromX, and the last step lands exactly on toX.
  // From 0 to 270 in 15 frames, each step is 18 pixels.
  for (int i = 1; i <= frames; ++i) {
    tw.pointer().Move({fromX + (toX - fromX) * i / frames, 300});
    tw.Step();
  }
}

TEST_P(RunnerTuning, HalfAScreenOfSwipeSpansTheLane) {
  const Vec2 screen = GetParam();
  TestWorld tw;
  // Set before the runner is built and before any touch, so everything that reads the screen's
  // width sees the tested one.
  tw.renderer().screen().SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
  GameSettings tuning;
  tw->CreateObject("Settings").AddComponent<Settings>()._settings = &tuning;
  LevelManager& level = tw->CreateObject("LevelManager").AddComponent<LevelManager>();
  PlayerMovement& movement = *BuildRunner(tw.world()).GetComponent<PlayerMovement>();
  tw.Step();
  level.state = LevelState::Playing;

  tw.pointer().Down({screen.x * 0.5f, 300});
  tw.Step();
  Swipe(tw, screen.x * 0.5f, 0, 15);  // to the left edge of the lane first
  tw.Step(10);
  // A known start at the edge is needed: the way back to 2.9 is then 5.8 units, the full lane. The
  // pointer stays down, so the second swipe continues the same drag.
  ASSERT_FLOAT_EQ(movement.touchPosX, -2.9f) << screen.x;
  Swipe(tw, 0, screen.x * 0.5f, 15);
  tw.Step(10);
  // The tolerance lets the swipe end up to 0.35 short of the right edge.
  EXPECT_NEAR(movement.touchPosX, 2.9f, 0.35f) << "half of a " << screen.x << " px screen";
}

INSTANTIATE_TEST_SUITE_P(Screens, RunnerTuning,
                         ::testing::Values(Vec2{540, 960}, Vec2{1080, 1920}, Vec2{1440, 2560}),
                         [](const auto& info) { return std::to_string(int(info.param.x)); });

TEST(Runner, StartsWithTenPlatesInEachHand) {
  TestWorld tw;
  GameSettings tuning;
  tw->CreateObject("Settings").AddComponent<Settings>()._settings = &tuning;
  tw->CreateObject("LevelManager").AddComponent<LevelManager>();
  GameObject& runner = BuildRunner(tw.world());
  tw.Step(3);
  std::vector<StackController*> hands;
  runner.GetComponentsInChildren(hands);
  ASSERT_EQ(hands.size(), 2u);
  for (StackController* hand : hands) EXPECT_EQ(hand->stackCount, kStartPlatesPerHand);
  EXPECT_TRUE(runner.CompareTag("Player"));
}

}  // namespace
}  // namespace sr

namespace sr {
namespace {

// Both stacks wait in the hands before play begins, so nothing jumps when the runner sets off.
TEST(Runner, StacksWaitInTheHandsAndStayThereWhenPlayBegins) {
  TestWorld tw;
  GameSettings tuning;
  tw->CreateObject("Settings").AddComponent<Settings>()._settings = &tuning;
  LevelManager& level = tw->CreateObject("LevelManager").AddComponent<LevelManager>();
  GameObject& runner = BuildRunner(tw.world());
  tw.Step(10);
  std::vector<StackController*> hands;
  runner.GetComponentsInChildren(hands);
  ASSERT_EQ(hands.size(), 2u);
  // Copied before play starts. The same hand pointers are used afterwards, so each index compares
  // a hand with itself.
  const Vec3 waiting[2] = {hands[0]->transform().position(), hands[1]->transform().position()};
  EXPECT_GT(glm::length(waiting[0] - waiting[1]), 0.4f) << "one column at the runner's feet";
  for (const Vec3& p : waiting) EXPECT_GT(p.y, 1.0f) << "at hand height, not at the feet";

  level.state = LevelState::Playing;
  // A single frame, so that a jump cannot be hidden by a later return or mistaken for running.
  tw.Step();
  for (int i = 0; i < 2; ++i)
    EXPECT_LT(glm::length(hands[i]->transform().position() - waiting[i]), 0.15f) << "hand " << i;
}

}  // namespace
}  // namespace sr
