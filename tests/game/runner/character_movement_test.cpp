/*
 * Exercises the character runner frame by frame: running, dragging sideways, losing plates over a
 * gap, being thrown by impacts, and freezing when the level is won or lost. The fixture builds a
 * floor with a gap, a level and a runner holding plates. A test then usually calls Play to leave
 * the intro, puts the runner where it needs it, steps a number of frames and reads the movement's
 * fields, the level state or the trace. Frame counts stand for time at 60 frames a second, so
 * their exact values matter wherever a period or a speed is checked.
 */
#include "game/runner/character_movement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "content/level/launch_on_contact.h"
#include "content/level/track_templates.h"
#include "content/stacks/stack_templates.h"
#include "game/flow/game_settings.h"
#include "game/flow/level_manager.h"
#include "game/flow/settings.h"
#include "game/runner/model_controller.h"
#include "game/runner/stop_ui.h"
#include "game/stacks/plate.h"
#include "game/stacks/stack_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/layers.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/render/trail_renderer.h"
#include "platform/testing/test_world.h"

namespace sr {
namespace {

constexpr float kGapStart = 20;  // world z where the gap in the floor begins
constexpr float kGapEnd = 30;
constexpr float kPeriod = 0.25f;  // seconds between drops: 15 frames

// A floor with a gap across it from z 20 to 30, the level, and the character runner with one
// hand of plates, its trail and its model, standing on the floor at the start.
class CharacterMovementTest : public ::testing::Test {
 protected:
  CharacterMovementTest() {
    // The objects are created and the movement's fields filled in within one batch, and the first
    // frame runs after it has closed, so that frame already meets a complete runner.
    tw->BeginCreationBatch();
    tw->CreateObject("Settings").AddComponent<Settings>()._settings = &tuning;
    level = &tw->CreateObject("LevelManager").AddComponent<LevelManager>();
    Slab("Floor", kGroundLayer, -10, kGapStart);
    // The gap is a slab like its neighbours and carries the runner just as they do; what sets it
    // apart is its layer.
    Slab("Gap", kGapLayer, kGapStart, kGapEnd);
    Slab("Floor Beyond", kGroundLayer, kGapEnd, 200);

    runner = &tw->CreateObject("Runner");
    runner->SetTag("Player");
    capsule = &runner->AddComponent<CharacterController>();
    capsule->center = {0, 1, 0};
    GameObject& model = tw->CreateObject("Model", &runner->transform());
    model.AddComponent<Animator>();
    ModelController& modelController = model.AddComponent<ModelController>();
    GameObject& hand = tw->CreateObject("Hand", &model.transform());
    hand.transform().SetLocalPosition({0.5f, 1, 0});
    GameObject& stack = tw->CreateObject("Right Stack", &model.transform());
    // The drop tests count down from these 20 plates.
    plates = &AddHandStack(stack, hand, 20);
    trail = &tw->CreateObject("Trail", &runner->transform()).AddComponent<TrailRenderer>();

    movement = &runner->AddComponent<CharacterMovement>();
    movement->trail = *trail;
    movement->modelController = modelController;
    movement->dragspeed = 70;
    // Limits how much the sideways speed may grow in one frame; the drag test expects exactly this
    // 4 after its first moving frame.
    movement->dragIncrementSpeed = 4;
    movement->gapDropPeriod = kPeriod;
    movement->platformLimits = 2.9f;
    // At 60 frames a second this adds 1/3 to the fall speed per frame, the step that the gravity
    // tests use as their tolerance.
    movement->gravity = 20;
    movement->constantGravity = -3;
    movement->maxGravity = -25;
    tw->EndCreationBatch();
    tw.Step();
  }

  // A slab of floor across the track from z0 to z1, its top at 0.01.
  void Slab(const char* name, int layer, float z0, float z1) {
    GameObject& slab = tw->CreateObject(name);
    slab.SetLayer(layer);
    // The box is 0.2 thick, so a centre at -0.09 puts its top at -0.09 + 0.1 = 0.01. Along the
    // track it is centred between its ends: -10 to 20 gives a centre of 5 and a length of 30.
    slab.transform().SetPosition({0, -0.09f, (z0 + z1) / 2});
    BoxCollider& box = slab.AddComponent<BoxCollider>();
    box.size = {14, 0.2f, z1 - z0};
  }

  // Playing, and standing on the floor.
  void Play() {
    tw.Tap();
    // The 20 frames let play begin and the runner settle on the floor. A runner with a forward
    // speed is already moving by then, so tests that measure distance read its position after this
    // call.
    tw.Step(20);
    ASSERT_EQ(level->state(), LevelState::Playing);
    ASSERT_TRUE(movement->isGrounded);
  }

  // Changes z alone. Keeping x and the height leaves a grounded runner at floor level, so it can
  // be moved onto the gap without a fall.
  void StandAt(float z) {
    const Vec3 at = runner->transform().position();
    runner->transform().SetPosition({at.x, at.y, z});
  }

  // Counts the trace lines gathered so far, so the number grows through a test and is not a count
  // per frame.
  int Drops() const { return static_cast<int>(tw.TraceOf("gap_drop").size()); }
  Vec3 At() const { return runner->transform().position(); }

  // Declared before the world because the Settings component is given its address: members are
  // destroyed in reverse order, so the world goes first and the tuning outlives it.
  GameSettings tuning;
  TestWorld tw;
  LevelManager* level = nullptr;
  GameObject* runner = nullptr;
  CharacterController* capsule = nullptr;
  StackController* plates = nullptr;
  TrailRenderer* trail = nullptr;
  CharacterMovement* movement = nullptr;
};

TEST_F(CharacterMovementTest, FindsItsCapsuleAndTheFirstHandOnCreation) {
  EXPECT_EQ(movement->capsuleController.get(), capsule);
  EXPECT_EQ(movement->stackController.get(), plates);
}

TEST_F(CharacterMovementTest, RunsForwardOnlyWhilePlaying) {
  tw.Step(30);
  EXPECT_FLOAT_EQ(At().z, 0) << "waits in the intro";
  movement->forwardSpeed = 12;
  Play();
  const float z = At().z;
  tw.Step(60);
  // 60 frames are one second, so a speed of 12 covers 12 units; the tolerance is less than two
  // frames of travel.
  EXPECT_NEAR(At().z - z, 12, 0.3f);
}

TEST_F(CharacterMovementTest, SetsOffRunningInTheFirstFrameOfPlay) {
  const Animator& figure = *runner->GetComponentInChildren<Animator>();
  int setOff = 0;
  // The listener is added before the tap so that the one event at the start of play cannot be
  // missed.
  movement->StartedMovingEvent.AddListener(*movement, [&setOff] { ++setOff; });
  tw.Step(30);
  EXPECT_EQ(figure.currentState(), "Idle") << "stands through the intro";
  EXPECT_EQ(setOff, 0);
  tw.Tap();
  // The first frame after the tap brings the level into play, and the next one shows the runner
  // running.
  tw.Step();
  ASSERT_EQ(level->state(), LevelState::Playing);
  tw.Step();
  EXPECT_EQ(figure.currentState(), "Run");
  tw.Step(60);
  EXPECT_EQ(figure.currentState(), "Run") << "and keeps running";
  EXPECT_EQ(setOff, 1) << "it sets off once";
}

TEST_F(CharacterMovementTest, EnteringAGapDropsAtOnceThenOncePerPeriod) {
  Play();
  StandAt(25);
  tw.Step();
  EXPECT_TRUE(movement->isOnGap);
  EXPECT_EQ(Drops(), 1) << "the first plate goes in the frame the gap is entered";
  EXPECT_EQ(tw.TraceOf("gap_entered").size(), 1u);
  EXPECT_FALSE(trail->enabled()) << "the trail hides over a gap";
  // The entry frame has made the first drop. 14 more frames are 0.233 seconds, short of the period
  // of 0.25; the 15th completes it and brings the second drop. The 30 frames after that hold two
  // more periods, which makes four.
  tw.Step(14);
  EXPECT_EQ(Drops(), 1) << "not before a period has passed";
  tw.Step();
  EXPECT_EQ(Drops(), 2);
  tw.Step(30);
  EXPECT_EQ(Drops(), 4);
  tw.Step();
  EXPECT_EQ(plates->stackCount, 20 - 4);
}

TEST_F(CharacterMovementTest, LeavingAndReenteringDropsAtOnceAgain) {
  Play();
  StandAt(25);
  tw.Step(2);
  ASSERT_EQ(Drops(), 1);
  StandAt(10);
  tw.Step(2);
  EXPECT_FALSE(movement->isOnGap);
  EXPECT_TRUE(trail->enabled()) << "shown again on solid floor";
  EXPECT_EQ(tw.TraceOf("gap_left").size(), 1u);
  // Only 4 frames lie between the first drop and the one expected here, against 15 in a period, so
  // it must come from entering the gap anew and not from a timer that kept running.
  StandAt(25);
  tw.Step();
  EXPECT_EQ(Drops(), 2) << "re-entry, well within a period of the last drop";
}

// Just off the ground over a gap, still within the reach of the probe: in the air the runner
// is not over a gap, however near it is.
TEST_F(CharacterMovementTest, NothingDropsWhileAirborneJustAboveAGap) {
  Play();
  movement->AddImpact({0, 1, 0}, 30);
  tw.Step(2);
  ASSERT_FALSE(movement->isGrounded);
  // The floor's top is at 0.01; the probe starts 0.1 above the feet and reaches 0.2 down.
  runner->transform().SetPosition({0, 0.01f + 0.095f, 25});
  // With the feet at 0.105 the probe runs from 0.205 down to 0.005 and does reach the gap's top at
  // 0.01. Being airborne is therefore the one thing that keeps the gap from counting.
  tw.Step();
  EXPECT_FALSE(movement->isOnGap);
  EXPECT_EQ(Drops(), 0);
  EXPECT_TRUE(tw.TraceOf("gap_entered").empty());
}

TEST_F(CharacterMovementTest, NothingDropsWhileAirborneOverAGap) {
  Play();
  StandAt(25);
  tw.Step();
  ASSERT_EQ(Drops(), 1);
  movement->AddImpact({0, 1, 0}, 30);
  tw.Step(3);
  ASSERT_FALSE(movement->isGrounded);
  // Counted once the runner is in the air. The 20 frames that follow are longer than a period of
  // 15, so a drop timer still running would show up as a further drop.
  const int dropped = Drops();
  tw.Step(20);
  EXPECT_FALSE(movement->isOnGap);
  EXPECT_TRUE(trail->enabled()) << "the trail shows in the air";
  EXPECT_EQ(Drops(), dropped);
}

TEST_F(CharacterMovementTest, PlatesLostOverAGapFallThroughItWhereTheyWereLetGoAndAreGone) {
  movement->forwardSpeed = 12;
  Play();
  StandAt(kGapStart + 1);
  // Drops take the plate at the back of the list, so this is the one about to go. The Ref keeps
  // hold of it after it has left the stack.
  const Ref<Plate> first = plates->plates.back();
  tw.Step();
  ASSERT_EQ(Drops(), 1);
  const Vec3 released = first->transform().position();
  EXPECT_FALSE(first->transform().IsChildOf(plates->stackParent->transform()));

  // At 12 units a second the runner covers about 9.6 units in this time, more than the 8 asked for
  // below, while the plate should move in height alone.
  tw.StepSeconds(0.8);
  const Vec3 at = first->transform().position();
  EXPECT_GT(At().z, released.z + 8) << "the runner has run on";
  EXPECT_NEAR(at.z, released.z, 0.1f) << "the plate does not ride along";
  EXPECT_NEAR(at.x, released.x, 0.1f);
  EXPECT_LT(at.y, released.y - 2.5f) << "it falls freely, into the gap";
  EXPECT_TRUE(first->gameObject().activeInHierarchy());

  tw.StepSeconds(0.8);
  // The plate is switched off, not destroyed: it can still be reached through the Ref.
  EXPECT_FALSE(first->gameObject().activeInHierarchy()) << "gone once out of sight";
}

TEST_F(CharacterMovementTest, AGapThatTakesTheLastPlateLosesTheLevel) {
  // Leaves two plates. The first goes on entering the gap and the second 15 frames later, so both
  // are gone within the 20 frames stepped below.
  plates->PopGateInstant(18);
  Play();
  StandAt(25);
  tw.Step(20);
  EXPECT_EQ(level->state(), LevelState::Lost);
  EXPECT_EQ(plates->plates.size(), 0u);
}

TEST_F(CharacterMovementTest, PressFrameHasNoSidewaysMotionThenTheSpeedRampsUp) {
  Play();
  const float x = At().x;
  tw.pointer().Down({270, 300});
  // Press and move reach the runner in the same frame. The 60 units of travel must not count yet,
  // or touching the screen would jerk the runner aside.
  tw.pointer().Move({330, 300});
  tw.Step();
  EXPECT_FLOAT_EQ(movement->horizontalVelocity, 0);
  EXPECT_FLOAT_EQ(At().x, x);
  tw.pointer().Move({390, 300});
  tw.Step();
  EXPECT_FLOAT_EQ(movement->horizontalVelocity, 4) << "at most the increment per frame";
  EXPECT_GT(At().x, x);
  tw.pointer().Up({390, 300});
  tw.Step();
  EXPECT_FLOAT_EQ(movement->horizontalVelocity, 0) << "a release stops sideways motion at once";
}

TEST_F(CharacterMovementTest, AtTheLaneEdgeOnlyAnInwardDragMoves) {
  Play();
  // Slightly beyond the limit of 2.9, so a further drag to the right has to be refused.
  runner->transform().SetPosition({2.95f, At().y, 0});
  tw.pointer().Down({270, 300});
  tw.Step();
  for (int i = 1; i <= 5; ++i) {
    tw.pointer().Move({270 + 30.0f * i, 300});
    tw.Step();
  }
  EXPECT_FLOAT_EQ(movement->horizontalVelocity, 0);
  EXPECT_NEAR(At().x, 2.95f, 1e-4);
  // The pointer jumps from 420 back to 200, an inward drag. The limit blocks one direction and
  // must not leave the runner stuck at the edge.
  tw.pointer().Move({200, 300});
  tw.Step();
  EXPECT_LT(At().x, 2.95f);
}

struct FloorCase {
  std::string name;
  Vec3 shove;       // impact given at the top of a fall
  float floor;      // the vertical speed gravity stops driving toward
};
std::ostream& operator<<(std::ostream& os, const FloorCase& c) { return os << c.name; }

class GravityFloor : public CharacterMovementTest, public ::testing::WithParamInterface<FloorCase> {};

// Far above the floor, so the fall lasts.
TEST_P(GravityFloor, FallSpeedStopsJustPastItsFloor) {
  const FloorCase& c = GetParam();
  Play();
  runner->transform().SetPosition({0, 500, 0});
  tw.Step();
  // The shove's own length is passed as the force. In the first case both are zero, an impact that
  // leaves no push behind.
  movement->AddImpact(c.shove, glm::length(c.shove));
  // 90 frames are 1.5 seconds, enough for a gravity of 20 to build up a fall speed of 30 and so to
  // reach even the lower floor of -25.
  tw.Step(90);
  ASSERT_FALSE(movement->isGrounded);
  // Gravity is added in whole frame steps until the speed has reached its floor, so it may end up
  // to one step below it: between -25 and about -25.33 for a floor of -25. The extra 1e-3 allows
  // for rounding.
  const float step = movement->gravity / 60;
  EXPECT_LE(movement->currentGravity, c.floor) << c.name;
  EXPECT_GT(movement->currentGravity, c.floor - step - 1e-3f) << c.name;
}

// The forward shove is huge so that a push remains after 90 frames; while it lasts the fall stops
// near -10 instead of the -25 set in the fixture.
INSTANTIATE_TEST_SUITE_P(
    Impacts, GravityFloor,
    ::testing::ValuesIn(std::vector<FloorCase>{
        {"no_impact", {0, 0, 0}, -25},
        {"strong_forward_shove", {0, 0, 1e5f}, -10},
    }),
    [](const auto& info) { return info.param.name; });

// The throw of the game's own jump ramp: for as long as its push is more than 1 unit a second,
// even in its last, weakest frames, the fall is held at its gentler floor.
TEST_F(CharacterMovementTest, AJumpRampsThrowHoldsTheFallGentleUntilItsPushIsSpent) {
  Play();
  runner->transform().SetPosition({0, 500, 0});
  tw.Step();
  // Direction and force are taken from the real piece, so the test follows the template if its
  // throw is retuned.
  const LaunchOnContact* launch =
      tw->Instantiate(JumpRampTemplate()).GetComponent<LaunchOnContact>();
  ASSERT_NE(launch, nullptr);
  movement->AddRampImpact(launch->direction, launch->force);
  const float step = movement->gravity / 60;
  int weakFrames = 0;  // frames that began with a push between 1 and 10 units a second
  while (glm::length(movement->impact) > 1) {
    // Read before the step, because the frame is judged by the push it began with and the push
    // weakens during it.
    const float push = glm::length(movement->impact);
    tw.Step();
    ASSERT_FALSE(movement->isGrounded);
    weakFrames += push <= 10;
    EXPECT_GT(movement->currentGravity, -10 - step - 1e-3f) << "push " << push;
  }
  // Guards the test itself: without enough weak frames the loop would say nothing about the tail
  // of the throw.
  EXPECT_GT(weakFrames, 20);
  EXPECT_LT(movement->currentGravity, -10 + step) << "the fall reached its floor meanwhile";
}

TEST_F(CharacterMovementTest, AnImpactWithNoDirectionStillStopsTheFallAndHops) {
  Play();
  runner->transform().SetPosition({0, 50, 0});
  // Ten frames of falling build up a downward speed of roughly 10 / 3, so the reset to 0 below is
  // a visible change.
  tw.Step(10);
  ASSERT_LT(movement->currentGravity, -1);
  tw.ClearCaptures();
  movement->AddImpact({0, 0, 0}, 20);
  EXPECT_FLOAT_EQ(movement->currentGravity, 0);
  // Normalising a zero vector would divide by zero and put NaN into the impact; it has to come out
  // as exactly zero, although the force is 20.
  EXPECT_EQ(movement->impact, Vec3(0));
  const auto triggers = tw.TraceOf("animator");
  ASSERT_EQ(triggers.size(), 1u);
  EXPECT_NE(triggers[0].find("StackyJump"), std::string::npos);
  // The length of the direction does not count: {0, 2, 0} with a force of 20 gives {0, 20, 0}, not
  // 40.
  movement->AddRampImpact({0, 2, 0}, 20);
  EXPECT_EQ(movement->impact, Vec3(0, 20, 0));
  EXPECT_NE(tw.TraceOf("animator").back().find("RampJump"), std::string::npos);
  // The impact without a direction is traced as well, so there are two.
  EXPECT_EQ(tw.TraceOf("impact").size(), 2u);
}

struct WinCase {
  std::string name;
  bool stackManagerFirst;  // the level-end rule of the stacks hears the contact first
  // How often GameWon is expected in the trace: twice when the level end was entered before the
  // contact, once when the contact wins straight away.
  int wonEvents;
};
std::ostream& operator<<(std::ostream& os, const WinCase& c) { return os << c.name; }

class FinishContact : public CharacterMovementTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(FinishContact, WinsAndFreezesTheRunner) {
  const WinCase& c = GetParam();
  movement->forwardSpeed = 10;
  Play();
  GameObject& finish = tw->CreateObject("Finish");
  finish.SetTag("LevelEnd");
  BoxCollider& trigger = finish.AddComponent<BoxCollider>();
  trigger.isTrigger = true;
  tw.ClearCaptures();
  // The level end is entered on one side of the contact or the other, which stands for the two
  // orders in which the listeners may hear it. Both must end in the same won state.
  if (c.stackManagerFirst) level->EnterLevelEnd();
  tw->SendTriggerContact(*runner, trigger);
  if (!c.stackManagerFirst) level->EnterLevelEnd();  // refused once won
  EXPECT_EQ(level->state(), LevelState::Won) << c.name;
  int won = 0;
  // The comparison adds 1 for a line that mentions GameWon and 0 otherwise.
  for (const auto& line : tw.TraceOf("level_event")) won += line.find("GameWon") != std::string::npos;
  EXPECT_EQ(won, c.wonEvents) << c.name;
  EXPECT_FALSE(capsule->detectCollisions);
  EXPECT_EQ(movement->currentMovementVector, Vec3(0));
  const Vec3 at = At();
  // At a speed of 10 these 30 frames would carry a runner that was still moving 5 units ahead, so
  // an exact comparison is enough.
  tw.Step(30);
  EXPECT_EQ(At(), at) << "moved by nothing every frame";
}

INSTANTIATE_TEST_SUITE_P(
    Orders, FinishContact,
    ::testing::ValuesIn(std::vector<WinCase>{
        {"level_end_then_win", true, 2},
        {"win_straight_away", false, 1},
    }),
    [](const auto& info) { return info.param.name; });

TEST_F(CharacterMovementTest, ALossFreezesTheRunnerWhereItIs) {
  movement->forwardSpeed = 10;
  Play();
  level->LoseGame();
  // Taken right after the loss with no frame in between, so even one more frame of running would
  // show.
  const Vec3 at = At();
  tw.Step(30);
  EXPECT_EQ(At(), at);
  EXPECT_FALSE(capsule->detectCollisions);
}

TEST_F(CharacterMovementTest, StopButtonStopsThenRunsAtEighteen) {
  StopUI& stop = tw->CreateObject("Stop").AddComponent<StopUI>();
  // Differs from 18 so that the last check can tell a fixed restart speed from the old speed being
  // restored.
  movement->forwardSpeed = 11;
  tw.Step();
  // Nothing here assigns the movement to the button; it has found the runner for itself by the end
  // of the frame stepped above.
  ASSERT_EQ(stop.characterMovement.get(), movement);
  stop.OnButtonClicked();
  EXPECT_TRUE(stop.isStopped);
  EXPECT_FLOAT_EQ(movement->forwardSpeed, 0);
  stop.OnButtonClicked();
  EXPECT_FALSE(stop.isStopped);
  EXPECT_FLOAT_EQ(movement->forwardSpeed, 18);
}

}  // namespace
}  // namespace sr
