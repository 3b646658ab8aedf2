#include "game/runner/player_movement.h"

#include <gtest/gtest.h>

#include "game/flow/game_settings.h"
#include "game/flow/level_manager.h"
#include "game/flow/settings.h"
#include "platform/anim/animator.h"
#include "platform/physics/rigidbody.h"
#include "platform/testing/case_name.h"
#include "platform/testing/test_world.h"

namespace sr {
namespace {

// A level with no track: the level manager, and a runner with its body and an animator.
class PlayerMovementTest : public ::testing::Test {
 protected:
  PlayerMovementTest() {
    tw->CreateObject("Settings").AddComponent<Settings>()._settings = &tuning;
    level = &tw->CreateObject("LevelManager").AddComponent<LevelManager>();
    GameObject& runner = tw->CreateObject("Runner");
    body = &runner.AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    animator = &tw->CreateObject("Model", &runner.transform()).AddComponent<Animator>();
    movement = &runner.AddComponent<PlayerMovement>();
    movement->dragspeed = 1.2f;
    movement->dragIncrementSpeed = 30;
    movement->movementSpeed = 10;
    tw.Step();
  }

  Vec3 RunnerAt() const { return movement->transform().position(); }

  // Presses, then drags by `pixels` over the next frames, keeping the pointer held.
  void HoldAndDrag(float pixels, int frames = 1) {
    tw.pointer().Down({270, 300});
    tw.Step();
    for (int i = 1; i <= frames; ++i) {
      tw.pointer().Move({270 + pixels * i / frames, 300});
      tw.Step();
    }
  }

  void Play() {
    tw.Tap();
    tw.Step();
    ASSERT_EQ(level->state(), LevelState::Playing);
  }

  GameSettings tuning;
  TestWorld tw;
  LevelManager* level = nullptr;
  Rigidbody* body = nullptr;
  Animator* animator = nullptr;
  PlayerMovement* movement = nullptr;
};

TEST_F(PlayerMovementTest, ATapOrALeftwardDragLeavesTheRunnerWaiting) {
  Play();
  HoldAndDrag(-100, 5);
  tw.Step(30);
  EXPECT_TRUE(movement->isStopped);
  EXPECT_FLOAT_EQ(RunnerAt().z, 0);
}

TEST_F(PlayerMovementTest, ARightwardDragSetsOffOnlyOnceTheLevelIsPlaying) {
  tw.pointer().Down({270, 300});
  tw.Step();
  level->state = LevelState::Intro;  // as if the first touch had not been counted yet
  tw.pointer().Move({300, 300});
  tw.Step();
  EXPECT_TRUE(movement->isStopped);
  level->state = LevelState::Playing;
  tw.pointer().Move({330, 300});
  tw.Step();
  EXPECT_FALSE(movement->isStopped);
  tw.Step(60);
  EXPECT_GT(RunnerAt().z, 5);
  EXPECT_EQ(animator->currentState(), "Run");
}

TEST_F(PlayerMovementTest, SteeringStopsAtTheLaneEdgeAndMovesAtMostItsIncrementPerTick) {
  Play();
  tw.pointer().Down({10, 300});
  tw.Step();
  float last = movement->touchPosX;
  for (int i = 1; i <= 30; ++i) {
    tw.pointer().Move({10 + 40.0f * i, 300});
    tw.Step();
    EXPECT_LE(movement->touchPosX - last, 2 * 30 * 0.02f + 1e-4f) << "frame " << i;
    last = movement->touchPosX;
  }
  EXPECT_FLOAT_EQ(movement->touchPosX, 2.9f);
  EXPECT_FLOAT_EQ(RunnerAt().x, 2.9f);
}

// The same half-second swipe, at different frame rates: the drag of frames between physics
// ticks counts, so it steers as far as at 60 frames per second, where a tick came in five
// frames of six and steered by its frame's drag: 120 px of a 540 px screen is 2.22 units of
// the drag axis, times 1.2 units of steering, times five sixths.
class SwipeAtFrameRate : public PlayerMovementTest, public ::testing::WithParamInterface<int> {};

TEST_P(SwipeAtFrameRate, SteersAsFarAsAtSixtyFramesPerSecond) {
  Play();
  tw.pointer().Down({270, 300});
  tw.Step();
  const int perSecond = GetParam();
  const int frames = perSecond / 2;
  for (int i = 1; i <= frames; ++i) {
    tw.pointer().Move({270 + 120.0f * i / frames, 300});
    tw->Frame(kNanosPerSecond / perSecond);
  }
  tw.Step(30);
  EXPECT_NEAR(movement->touchPosX, 120.0f / 540 * 10 * 1.2f * 5 / 6, 0.03f)
      << perSecond << " frames per second";
}

INSTANTIATE_TEST_SUITE_P(FramesPerSecond, SwipeAtFrameRate, ::testing::Values(30, 60, 120, 144),
                         [](const auto& info) { return CaseName(info.param, "Hz"); });

// A flick of half the screen in one frame asks for 6 units of steering (5 units of the drag
// axis times 1.2); the steering follows at 30 units per second, 0.6 in the one tick that
// steers by the flick, and the rest of the flick is not kept.
TEST_F(PlayerMovementTest, AFlickSteersOnlyAsFarAsOneTicksIncrement) {
  Play();
  tw.pointer().Down({270, 300});
  tw.Step();
  tw.pointer().Move({540, 300});
  tw.Step(30);
  EXPECT_NEAR(movement->touchPosX, 30 * 0.02f, 1e-5f);
  EXPECT_NEAR(RunnerAt().x, 30 * 0.02f, 1e-5f);
}

TEST_F(PlayerMovementTest, DraggingWhileStoppedChangesTheTargetButNotTheRunner) {
  Play();
  movement->LockMovement();
  tw.pointer().Down({270, 300});
  tw.Step();
  tw.pointer().Move({250, 300});  // leftward: steers without setting off
  tw.Step(3);
  EXPECT_LT(movement->touchPosX, 0);
  EXPECT_FLOAT_EQ(RunnerAt().x, 0);
}

TEST_F(PlayerMovementTest, ForwardStepIsCappedAtHalfAUnitPerTick) {
  movement->movementSpeed = 1000;
  Play();
  HoldAndDrag(30);
  const float before = RunnerAt().z;
  tw->Frame(20'000'000);  // exactly one physics tick
  EXPECT_NEAR(RunnerAt().z - before, 0.5f, 1e-4);
}

TEST_F(PlayerMovementTest, UnlockingSteeringRecentresTheTarget) {
  movement->touchPosX = 2;
  movement->LockDragging(true);
  EXPECT_TRUE(movement->lockDragging);
  movement->LockDragging(false);
  EXPECT_FLOAT_EQ(movement->touchPosX, 0);
  EXPECT_FALSE(movement->lockDragging);
}

TEST_F(PlayerMovementTest, ALossStopsTheRunnerAndStillsTheAnimators) {
  Play();
  HoldAndDrag(30);
  tw.Step(10);
  level->LoseGame();
  const float z = RunnerAt().z;
  tw.Step(30);
  EXPECT_TRUE(movement->isStopped);
  EXPECT_FLOAT_EQ(RunnerAt().z, z);
  EXPECT_FLOAT_EQ(movement->movementSpeed, 0);
  EXPECT_FLOAT_EQ(animator->GetFloat("runSpeed"), -1);
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 0);
}

TEST_F(PlayerMovementTest, AWinStopsTheRunnerAndLocksSteering) {
  Play();
  HoldAndDrag(30);
  level->EnterLevelEnd();
  level->WinGame();  // the second game-won event changes nothing more
  tw.Step(40);
  EXPECT_TRUE(movement->isStopped);
  EXPECT_TRUE(movement->lockDragging);
  EXPECT_FLOAT_EQ(movement->movementSpeed, 0);
}

TEST_F(PlayerMovementTest, StumbleSlowsToThreeTenthsThenRecoversAfterRealTime) {
  movement->startMovementSpeed = 10;
  movement->StartSequence(movement->ObstacleCollisionImpact());
  tw->time().SetTimeScale(1);
  tw.Step(10);  // 0.15 s tween done by now
  EXPECT_NEAR(movement->movementSpeed, 3, 1e-3);
  tw.Step(8);  // still inside the 0.3 s of real time
  EXPECT_NEAR(movement->movementSpeed, 3, 1e-3);
  tw.Step(20);
  EXPECT_NEAR(movement->movementSpeed, 10, 1e-3);
}

}  // namespace
}  // namespace sr
