/*
 * Exercises the pile of plates a runner carries in a hand, from its first plates through gains and
 * losses to the numbers that float beside it. Apart from two small tables, the tests build a
 * StackScene, push, pop or move the hand, and compare the plate list, the captured haptic pulses,
 * the drawn frame or the floating texts. Timing is part of what they check: the list changes at
 * once, while stackCount and the later steps of a sequence wait for a frame, so adding or removing
 * a step of the world can change what a test proves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/effects/camera_follow.h"
#include "game/stacks/feedback.h"
#include "game/stacks/plate.h"
#include "game/stacks/stack_controller.h"
#include "game/stacks/stack_manager.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_frame.h"
#include "platform/testing/case_name.h"
#include "stack_scene.h"

namespace sr {
namespace {

constexpr float kEps = 1e-4f;

// World positions from the bottom plate up, copied out so that later movement does not alter them.
std::vector<Vec3> PlatePositions(const StackController& stack) {
  std::vector<Vec3> out;
  for (const Ref<Plate>& plate : stack.plates) out.push_back(plate->transform().position());
  return out;
}

// --- the hand's first plates --------------------------------------------------------------

class HandStackStart : public ::testing::TestWithParam<int> {};

// The start plates go through no visible gain: they must leave no pulse and no floating number,
// unlike the same plates pushed during play.
TEST_P(HandStackStart, PilesTheStartPlatesFromTheStackPositionSilently) {
  const int start = GetParam();
  StackScene scene(start, 0);
  const StackController& hand = *scene.right;
  ASSERT_EQ(static_cast<int>(hand.plates.size()), start);
  EXPECT_EQ(hand.stackCount, start);
  const Vec3 base = hand.transform().position();
  const std::vector<Vec3> positions = PlatePositions(hand);
  for (int i = 0; i < start; ++i) {
    EXPECT_NEAR(positions[i].x, base.x, kEps) << "plate " << i;
    EXPECT_NEAR(positions[i].y, base.y + hand.separation * i, kEps) << "plate " << i;
    EXPECT_EQ(hand.plates[i]->positionInStack, i);
    EXPECT_TRUE(hand.plates[i]->inStack);
    EXPECT_EQ(hand.plates[i]->stackController.get(), &hand);
  }
  EXPECT_TRUE(scene.tw.hapticsPlayed().empty());
  EXPECT_TRUE(scene.FloatingTexts().empty());
}

INSTANTIATE_TEST_SUITE_P(Counts, HandStackStart, ::testing::Values(0, 1, 3),
                         [](const auto& info) { return CaseName(info.param, "plates"); });

// --- pushes -------------------------------------------------------------------------------

TEST(HandStackPush, FirstPlateAtTheStackThenEachAboveTheTopPlatesActualPlace) {
  // The default scene leaves this hand empty, so plates[0] below is the plate pushed here.
  StackScene scene;
  StackController& hand = *scene.right;
  hand.StackInstant(1, false);
  const Vec3 base = hand.transform().position();
  EXPECT_NEAR(glm::length(hand.plates[0]->transform().position() - base), 0, kEps);

  // The top plate has swayed aside: the next one lands on it, not on the slot.
  Transform& top = hand.plates[0]->transform();
  // No frame runs between this shift and the next push, so the plate is still 0.3 aside when the
  // push reads its place. The second plate is then expected 0.3 aside too, one separation higher.
  top.SetPosition(top.position() + Vec3{0.3f, 0, 0});
  hand.StackInstant(1, false);
  const Vec3 expected = top.position() + Vec3{0, hand.separation, 0};
  EXPECT_NEAR(glm::length(hand.plates[1]->transform().position() - expected), 0, kEps);
  // One pulse for each plate pushed, although StackInstant was called without a frame in between.
  EXPECT_EQ(scene.Played(HapticPattern::MediumImpact), 2);
}

// Unlike the test above, this one looks at targetWorldPos, the place a plate is heading for, and
// not at where it stands. Plate i aims at the stack's position plus i separations, whatever sway
// or fall the pile has been through.
TEST(HandStackSlots, EveryPlateHoldsItsSlotAfterEachPushPopAndMove) {
  StackScene scene(3, 0);
  StackController& hand = *scene.right;
  const auto expectSlots = [&](const char* after) {
    const Vec3 base = hand.transform().position();
    for (std::size_t i = 0; i < hand.plates.size(); ++i) {
      const Plate& plate = *hand.plates[i];
      EXPECT_EQ(plate.positionInStack, static_cast<int>(i)) << after;
      const Vec3 slot = base + Vec3{0, hand.separation * static_cast<float>(i), 0};
      EXPECT_NEAR(glm::length(plate.targetWorldPos - slot), 0, kEps) << after << ", plate " << i;
    }
  };
  hand.StackInstant(2, false);
  expectSlots("two pushes");
  hand.Pop(DropType::Gate);
  expectSlots("a pop");
  // The hand moves without a frame, so the push that follows has to renew the targets of the
  // plates already there as well as set its own.
  hand.transform().SetPosition(hand.transform().position() + Vec3{1, 0.5f, 2});
  hand.StackInstant(1, false);
  expectSlots("a push after the hand moved");
  hand.Pop(DropType::Obstacle);
  hand.StackInstant(3, false);
  expectSlots("a drop and three pushes");
  hand.transform().SetPosition(hand.transform().position() + Vec3{0, 0, 1});
  // Nothing is pushed or popped after this last move, so here the frame alone must bring the
  // targets up to date.
  scene.tw.Step();
  expectSlots("a frame after another move");
}

// --- what hides what -------------------------------------------------------------------

// Each plate's renderer is told of the plate on it; the top one and plates let go of none.
void ExpectEachCoveredByTheNext(const StackController& hand, const char* after) {
  // Every link is compared, so this catches a link left behind on the new top after a pop as well
  // as one not made by a push.
  for (std::size_t i = 0; i < hand.plates.size(); ++i) {
    const MeshRenderer* above =
        i + 1 < hand.plates.size() ? hand.plates[i + 1]->meshRenderer.get() : nullptr;
    EXPECT_EQ(hand.plates[i]->meshRenderer->cover.by.get(), above) << after << ", plate " << i;
  }
}

TEST(HandStackCover, EveryPlateButTheTopKnowsThePlateOnIt) {
  StackScene scene(3, 0);
  StackController& hand = *scene.right;
  ExpectEachCoveredByTheNext(hand, "the start");
  hand.StackInstant(2, false);
  ExpectEachCoveredByTheNext(hand, "two pushes");
  hand.Pop(DropType::Gate);
  ExpectEachCoveredByTheNext(hand, "a pop");
  // The Ref is taken before the pop because the list drops the plate, and its cover is still to be
  // looked at afterwards.
  const Ref<Plate> knocked = hand.plates.back();
  hand.Pop(DropType::Obstacle);
  ExpectEachCoveredByTheNext(hand, "a knock-off");
  EXPECT_EQ(knocked->meshRenderer->cover.by.get(), nullptr);
  // Three plates remain here, so the bottom one still has a cover to lose. It falls without going
  // through Pop, which means FallLoose has to clear the link itself.
  const Ref<Plate> loose = hand.plates.front();
  loose->FallLoose(Vec3(0), false);
  EXPECT_EQ(loose->meshRenderer->cover.by.get(), nullptr) << "a plate that falls loose";
}

// The plates the frame draws as sides only, and those it draws whole.
void CountDrawn(const RenderFrame& frame, int& sides, int& whole) {
  sides = whole = 0;
  // The sides are recognised by comparing mesh pointers, which relies on BuiltinMesh returning the
  // very object the renderer draws with. The mesh's lod() counts too, as a distant plate may be
  // drawn with it.
  const auto covered = BuiltinMesh("Plate Sides");
  for (const MeshBatch& batch : frame.batches) {
    // This comes before the search by name, which would also take a mesh called Plate Sides for a
    // whole plate. Instances are added up rather than batches, because one batch can hold many
    // plates.
    if (batch.mesh == covered || batch.mesh == covered->lod()) sides += batch.instanceCount;
    else if (batch.mesh->name().find("Plate") != std::string::npos || batch.mesh->name() == "Cylinder")
      whole += batch.instanceCount;
  }
}

TEST(HandStackCover, ACarriedPileShowsTheSidesOfItsCoveredPlatesAndALeavingPlateWhole) {
  StackScene scene(4, 0);
  // Behind and above the runner, as a level's camera looks at the hands.
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  // The follow component is switched off so that it cannot pull the camera away from the place set
  // below while the frames run.
  camera->gameObject().GetComponent<CameraFollow>()->SetEnabled(false);
  const Vec3 eye{0, 8, -7}, hand = scene.right->transform().position();
  camera->transform().SetPosition(eye);
  camera->transform().SetRotation(LookRotation(hand - eye, kUp));
  scene.tw.Step(30);
  int sides = 0, whole = 0;
  CountDrawn(scene.tw.renderer().frame(), sides, whole);
  EXPECT_EQ(sides, 3);
  EXPECT_EQ(whole, 1) << "the top plate";
  scene.right->Pop(DropType::Obstacle);
  scene.tw.Step();
  CountDrawn(scene.tw.renderer().frame(), sides, whole);
  // Three plates are left in the hand, two of them covered. The new top changes from sides to
  // whole, and the one knocked off stays whole, which makes two of each.
  EXPECT_EQ(sides, 2);
  EXPECT_EQ(whole, 2) << "the new top and the plate knocked off";
}

TEST(HandStackPush, PlatesTakeTheScaleOfTheStacksParent) {
  StackScene scene;
  // The scale changes after the scene is built and before the push, so the plate has to take it at
  // the moment it is stacked.
  scene.runner->transform().SetLocalScale({2, 2, 2});
  scene.right->StackInstant(1, false);
  const Vec3 scale = scene.right->plates[0]->transform().localScale();
  EXPECT_NEAR(scale.x, 2, kEps);
  EXPECT_NEAR(scale.y, 2, kEps);
}

// The hand starts with held plates and gains added more in one call; burstHeight is the vertical
// scale the particle burst should end up with.
struct BurstCase {
  int held;
  int added;
  float burstHeight;
};

// gtest prints the parameter of a failing case through this operator.
std::ostream& operator<<(std::ostream& out, const BurstCase& c) {
  return out << c.held << " held + " << c.added;
}

class HandStackFeedback : public ::testing::TestWithParam<BurstCase> {};

TEST_P(HandStackFeedback, ShowsTheGainOnceAndScalesTheBurstByTheLaggingCount) {
  const BurstCase c = GetParam();
  StackScene scene(c.held, 0);
  StackController& hand = *scene.right;
  hand.Stack(c.added, false);
  // The whole list is compared, so a number for each plate, or a second one beside the total,
  // would fail. The pulses below do come once per plate.
  EXPECT_EQ(scene.FloatingTexts(), std::vector<std::string>{std::string("+").append(std::to_string(c.added))});
  EXPECT_EQ(scene.Played(HapticPattern::MediumImpact), c.added);
  EXPECT_EQ(static_cast<int>(hand.plates.size()), c.held + c.added);
  EXPECT_NEAR(hand.visualParticles->transform().localScale().y, c.burstHeight, kEps)
      << c.held << " held, " << c.added << " added";
  EXPECT_TRUE(hand.visualParticles->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Table, HandStackFeedback,
                         ::testing::Values(BurstCase{2, 5, 1.0f}, BurstCase{20, 5, 2.5f},
                                           BurstCase{0, 25, 2.5f}, BurstCase{300, 5, 20.0f}),
                         PrintedCaseName());

// Each call gets a text of its own here, even within one frame, and the plate already held is
// neither removed nor counted.
TEST(HandStackPush, ZeroOrLessShowsItsTextAndAddsNothing) {
  StackScene scene(1, 0);
  scene.right->Stack(0, false);
  scene.right->Stack(-2, false);
  EXPECT_EQ(scene.FloatingTexts(), (std::vector<std::string>{"0", "-2"}));
  EXPECT_EQ(scene.right->plates.size(), 1u);
  EXPECT_EQ(scene.Played(HapticPattern::MediumImpact), 0);
}

TEST(HandStackCount, LagsBehindTheListUntilTheHandsNextFrameTick) {
  StackScene scene(2, 0);
  // Drops what the start of the scene has captured, so that the trace read at the end holds only
  // the changes made below.
  scene.tw.ClearCaptures();
  StackController& hand = *scene.right;
  hand.Stack(1, false);
  hand.Stack(1, false);
  EXPECT_EQ(hand.plates.size(), 4u);
  EXPECT_EQ(hand.stackCount, 2) << "both pushes of one frame see the same count";
  scene.tw.Step();
  EXPECT_EQ(hand.stackCount, 4);
  hand.Pop(DropType::Gate);
  EXPECT_EQ(hand.stackCount, 4);
  scene.tw.Step();
  EXPECT_EQ(hand.stackCount, 3);
  // A frame without any change, there to prove that the trace gets no line for it.
  scene.tw.Step();

  const std::vector<std::string> counts = scene.tw.TraceOf("hand");
  // Asserted rather than expected, because the lines below index into the list.
  ASSERT_EQ(counts.size(), 2u) << "one line per change, none while the count holds";
  EXPECT_NE(counts[0].find("\"hand\":\"right\",\"count\":4"), std::string::npos) << counts[0];
  EXPECT_NE(counts[1].find("\"hand\":\"right\",\"count\":3"), std::string::npos) << counts[1];
}

TEST(HandStackCount, TopOfTheStackFollowsTheCountAndTheTopPlatesSway) {
  StackScene scene(3, 0);
  const StackController& hand = *scene.right;
  // The top of the stack is one separation above the slot of the top plate, which for three plates
  // is slot 2, so it is where a fourth would go.
  const float height = hand.separation * 3;
  EXPECT_NEAR(hand.stackTopLocalPos.y, height, kEps);
  EXPECT_NEAR(hand.stackTopWorldPos.y, hand.transform().position().y + height, kEps);
  EXPECT_NEAR(hand.stackTopLocalPos.x, hand.plates.back()->currentX, kEps);
}

// --- pops ---------------------------------------------------------------------------------

struct PopCase {
  DropType type;
  // When this is set the test returns before it reads sparkle and lands, so those two say nothing
  // in such a row.
  bool destroyed;
  bool sparkle;  // the placement sparkle of a plate lost to a gap
  bool lands;    // solid, so it comes down on the track rather than through it
  int heavyPulses;
};

std::ostream& operator<<(std::ostream& out, const PopCase& c) {
  return out << "DropType " << static_cast<int>(c.type);
}

// Gives the suffix of the test names, which must differ within a suite: a new drop type needs its
// own case here, or two of them would both be called Unknown.
const char* DropName(DropType type) {
  switch (type) {
    case DropType::Gate:
      return "Gate";
    case DropType::Gap:
      return "Gap";
    case DropType::Obstacle:
      return "Obstacle";
  }
  return "Unknown";
}

class HandStackPop : public ::testing::TestWithParam<PopCase> {};

TEST_P(HandStackPop, TakesTheTopPlateTheWayTheDropTypeSays) {
  const PopCase c = GetParam();
  StackScene scene(3, 0);
  StackController& hand = *scene.right;
  // The Ref outlives the plate's place in the list and reads as empty once the plate is destroyed,
  // which is how the two outcomes are told apart below.
  const Ref<Plate> top = hand.plates.back();
  const Vec3 place = top->transform().position();
  hand.Pop(c.type);
  EXPECT_EQ(hand.plates.size(), 2u);
  if (!c.destroyed) {
    // Checked before the step, since physics starts moving the loose plate with the next frame and
    // its place could no longer be compared.
    EXPECT_FALSE(top->transform().IsChildOf(hand.stackParent->transform()))
        << "the hand no longer carries it";
    EXPECT_NEAR(glm::length(top->transform().position() - place), 0, 1e-4f)
        << "it lets go where it stands";
  }
  scene.tw.Step();
  EXPECT_EQ(!top, c.destroyed);
  EXPECT_EQ(scene.Played(HapticPattern::HeavyImpact), c.heavyPulses);
  // Two plates are still in the hand, so even the gap does not end the level here.
  EXPECT_NE(scene.level->state(), LevelState::Lost);
  if (c.destroyed) return;
  EXPECT_FALSE(top->inStack);
  EXPECT_TRUE(top->loose());
  EXPECT_FALSE(top->rb->isKinematic);
  EXPECT_TRUE(top->rb->useGravity);
  // The particle object may be absent, and that counts as no sparkle.
  const GameObject* sparkle = top->placementParticles.get();
  EXPECT_EQ(sparkle && sparkle->activeSelf(), c.sparkle);
  EXPECT_EQ(top->modelCollider->enabled() && !top->modelCollider->isTrigger, c.lands);
}

INSTANTIATE_TEST_SUITE_P(Table, HandStackPop,
                         ::testing::Values(PopCase{DropType::Gate, true, false, false, 0},
                                           PopCase{DropType::Gap, false, true, false, 1},
                                           PopCase{DropType::Obstacle, false, false, true, 0}),
                         [](const auto& info) { return CaseName(DropName(info.param.type)); });

TEST(HandStackPop, AnObstacleDropStandsThePlateUprightFacingItsOwnForward) {
  StackScene scene(1, 0);
  Plate& plate = *scene.right->plates[0];
  // All three axes are turned, so there is a roll to take out while the forward direction, with
  // its slope, must survive. The limit of 0.9999 on the dot product allows it to drift by less
  // than one degree.
  plate.transform().SetRotation(FromEuler({30, 40, 10}));
  const Vec3 forward = plate.transform().forward();
  scene.right->Pop(DropType::Obstacle);
  EXPECT_GT(glm::dot(plate.transform().forward(), forward), 0.9999f);
  EXPECT_NEAR(plate.transform().right().y, 0, 1e-4f) << "no roll: the right axis stays level";
  EXPECT_GT(plate.transform().up().y, 0) << "upright";
}

// The other hand still holds two plates: a gap that empties one hand is enough to lose.
TEST(HandStackPop, AGapThatTakesTheLastPlateLosesTheLevel) {
  StackScene scene(1, 2);
  scene.Play();
  scene.right->Pop(DropType::Gap);
  EXPECT_EQ(scene.level->state(), LevelState::Lost);
  EXPECT_EQ(scene.Played(HapticPattern::HeavyImpact), 1);
}

// Popping from a hand that is already empty differs from taking its last plate: not even the gap
// loses the level, and no pulse is played. PopGateInstant must cope with asking for more than
// there is.
TEST(HandStackPop, AnEmptyHandIgnoresEveryPop) {
  StackScene scene(0, 2);
  scene.Play();
  for (DropType type : {DropType::Gate, DropType::Gap, DropType::Obstacle}) scene.right->Pop(type);
  scene.right->PopGateInstant(5);
  EXPECT_EQ(scene.level->state(), LevelState::Playing);
  EXPECT_TRUE(scene.tw.hapticsPlayed().empty());
}

// --- PopSequential ------------------------------------------------------------------------

struct BurstRow {
  int remaining;
  int extra;
};

std::ostream& operator<<(std::ostream& out, const BurstRow& c) {
  return out << c.remaining << " remaining";
}

class PopBurstTable : public ::testing::TestWithParam<BurstRow> {};

TEST_P(PopBurstTable, ExtraPlatesPerStep) {
  EXPECT_EQ(PopBurst(GetParam().remaining), GetParam().extra) << GetParam().remaining << " left";
}

// The rows stand in pairs on both sides of each limit, and a limit itself belongs to the lower
// band: 201 gives 12 but 200 gives 8, and 51 gives 3 but 50 gives none. The result is what a step
// removes beyond its one regular plate.
INSTANTIATE_TEST_SUITE_P(Rows, PopBurstTable,
                         ::testing::Values(BurstRow{1000, 12}, BurstRow{201, 12}, BurstRow{200, 8},
                                           BurstRow{151, 8}, BurstRow{150, 5}, BurstRow{101, 5},
                                           BurstRow{100, 3}, BurstRow{51, 3}, BurstRow{50, 0},
                                           BurstRow{1, 0}, BurstRow{0, 0}),
                         PrintedCaseName());

struct SequentialCase {
  int count;
  int steps;
};

std::ostream& operator<<(std::ostream& out, const SequentialCase& c) {
  return out << "PopSequential(" << c.count << ")";
}

class HandStackPopSequential : public ::testing::TestWithParam<SequentialCase> {};

// The first step runs when started, every further one at the end of a frame.
TEST_P(HandStackPopSequential, RemovesEveryPlateInTheStepsTheBurstsAllow) {
  const SequentialCase c = GetParam();
  StackScene scene(c.count, 0);
  StackController& hand = *scene.right;
  scene.manager->StartSequence(hand.PopSequential(c.count));
  EXPECT_EQ(scene.FloatingTexts(), std::vector<std::string>{std::string("-").append(std::to_string(c.count))});
  // The first step is already done when StartSequence returns, and its burst is chosen by the
  // count before anything is removed: 60 plates lose 1 + 3 and leave 56.
  EXPECT_EQ(static_cast<int>(hand.plates.size()), c.count - 1 - PopBurst(c.count));
  int steps = 1;
  // The bound on steps ends the loop with a failed count instead of hanging if the hand never
  // empties.
  while (!hand.plates.empty() && steps < 10'000) {
    scene.tw.Step();
    ++steps;
  }
  EXPECT_EQ(steps, c.steps) << c.count << " plates";
  scene.tw.Step();
  EXPECT_EQ(scene.tw->sequences().runningCount(), 0u) << "over once its last step has waited";
}

// For 200 plates: 6 steps of nine leave 146, 8 of six leave 98, 12 of four leave 50, and the last
// 50 go singly, 76 in all. At 50 or fewer there is no burst, so steps equal plates.
INSTANTIATE_TEST_SUITE_P(Table, HandStackPopSequential,
                         ::testing::Values(SequentialCase{1, 1}, SequentialCase{50, 50},
                                           SequentialCase{60, 51}, SequentialCase{100, 61},
                                           SequentialCase{200, 76}, SequentialCase{300, 82},
                                           SequentialCase{1000, 135}),
                         PrintedCaseName());

// The third step begins with 52 left, still above fifty, so it takes four and ends at 48; from
// there plates go one by one.
TEST(HandStackPopSequential, SixtyPlatesGoFourAtATimeWhileMoreThanFiftyRemain) {
  StackScene scene(60, 0);
  StackController& hand = *scene.right;
  scene.manager->StartSequence(hand.PopSequential(60));
  std::vector<int> removed;
  std::size_t before = 60;
  for (int frame = 0; frame < 5; ++frame) {
    // Measured before the step, so the first entry is what StartSequence itself removed.
    removed.push_back(static_cast<int>(before - hand.plates.size()));
    before = hand.plates.size();
    scene.tw.Step();
  }
  EXPECT_EQ(removed, (std::vector<int>{4, 4, 4, 1, 1}));
}

// The text shows the count with its sign turned, so asking for -3 reads as a gain of three
// although no plate is added. The frames in between give a delayed removal the chance to show up.
TEST(HandStackPopSequential, ZeroOrNegativeShowsTheNegatedCountAndRemovesNothing) {
  StackScene scene(3, 0);
  scene.manager->StartSequence(scene.right->PopSequential(0));
  scene.manager->StartSequence(scene.right->PopSequential(-3));
  scene.tw.Step(3);
  EXPECT_EQ(scene.right->plates.size(), 3u);
  std::vector<std::string> texts = scene.FloatingTexts();
  EXPECT_EQ(texts, (std::vector<std::string>{"0", "+3"}));
}

// The number of steps follows the count asked for, not the plates held: one step at the start and
// three frames empty the hand, yet the sequence goes on to its tenth step. It then still waits for
// the end of a frame, so it is over one step of the world later.
TEST(HandStackPopSequential, RunsOutItsStepsOnAnEmptiedHand) {
  StackScene scene(4, 0);
  const SequenceId id = scene.manager->StartSequence(scene.right->PopSequential(10));
  scene.tw.Step(3);
  EXPECT_TRUE(scene.right->plates.empty()) << "empty after 4 steps";
  EXPECT_TRUE(scene.tw->sequences().IsRunning(id));
  scene.tw.Step(6);
  EXPECT_TRUE(scene.tw->sequences().IsRunning(id)) << "ten steps so far, the last one waiting";
  scene.tw.Step();
  EXPECT_FALSE(scene.tw->sequences().IsRunning(id)) << "ten steps in all";
}

TEST(HandStackPopSequential, TwoOnOneHandInterleaveAndStopAtEmpty) {
  StackScene scene(8, 0);
  scene.manager->StartSequence(scene.right->PopSequential(3));
  scene.manager->StartSequence(scene.right->PopSequential(10));
  // Each sequence has taken its first plate on starting, and each frame then takes one more for
  // both, so 8 goes to 6 and then 4. Together they ask for 13 plates, and the surplus must do no
  // harm.
  EXPECT_EQ(scene.right->plates.size(), 6u);
  scene.tw.Step();
  EXPECT_EQ(scene.right->plates.size(), 4u);
  scene.tw.Step(20);
  EXPECT_TRUE(scene.right->plates.empty());
}

// --- following the hand -------------------------------------------------------------------

TEST(HandStackFollow, RidesAboveTheHandOnlyWhilePlaying) {
  StackScene scene(1, 0);
  StackController& hand = *scene.right;
  const Vec3 authored = hand.transform().position();
  // The level has not started, so moving the hand bone must leave the stack where the scene put
  // it.
  scene.rightHand->transform().SetPosition({3, 2, 5});
  scene.tw.Step();
  EXPECT_NEAR(glm::length(hand.transform().position() - authored), 0, kEps) << "Intro";

  scene.Play();
  scene.tw.Step();
  const Vec3 expected = Vec3{3, 2, 5} + Vec3{0, hand.plateHeight + 0.2f, 0};
  EXPECT_NEAR(glm::length(hand.transform().position() - expected), 0, kEps);

  scene.level->LoseGame();
  // The hand jumps to the far side, six units away, so a stack that still followed after the loss
  // would be plainly off the place it had while playing.
  scene.rightHand->transform().SetPosition({-3, 2, 5});
  scene.tw.Step();
  EXPECT_NEAR(glm::length(hand.transform().position() - expected), 0, kEps) << "Lost";
}

// --- the floating number ------------------------------------------------------------------

struct TextCase {
  int value;
  const char* text;
};

std::ostream& operator<<(std::ostream& out, const TextCase& c) {
  return out << c.value;
}

class FeedbackText : public ::testing::TestWithParam<TextCase> {};

// Zero carries no sign and a positive value gets a plus. The component is tested by itself, with
// its label wired by hand instead of by a scene.
TEST_P(FeedbackText, SignedDecimal) {
  TestWorld tw;
  GameObject& label = tw->CreateObject("Label");
  Feedback& feedback = label.AddComponent<Feedback>();
  feedback.textLabel = label.AddComponent<TextMesh>();
  feedback.SetText(GetParam().value);
  EXPECT_EQ(feedback.textLabel->text, GetParam().text) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Table, FeedbackText,
                         ::testing::Values(TextCase{1, "+1"}, TextCase{3, "+3"}, TextCase{0, "0"},
                                           TextCase{-5, "-5"}, TextCase{-12, "-12"}),
                         [](const auto& info) { return CaseName("shows", info.param.text); });

TEST(FloatingNumber, AppearsBesideTheHandAndRemovesItselfWhenItsAnimationEnds) {
  StackScene scene(1, 0);
  scene.right->Stack(2, false);
  std::vector<Feedback*> labels;
  scene.tw->FindObjectsOfType(labels);
  ASSERT_EQ(labels.size(), 1u);
  // The Feedback sits on a child, and its parent is the object that is placed and must later go.
  Transform& number = *labels[0]->transform().parent();
  // A Ref can be asked whether its object still exists, while the plain reference above must not
  // be used once the number has been removed.
  const Ref<GameObject> numberObject(number.gameObject());
  // The number hangs beside the stack under the same parent, so its offset is measured from there
  // and does not depend on how high the pile is.
  EXPECT_EQ(number.parent(), scene.right->transform().parent());
  EXPECT_NEAR(glm::length(number.localPosition() - Vec3{0.46f, 1.1f, -0.54f}), 0, kEps);

  scene.tw.StepSeconds(0.5);
  EXPECT_EQ(scene.FloatingTexts().size(), 1u) << "still showing";
  scene.tw.StepSeconds(1.5);
  EXPECT_TRUE(scene.FloatingTexts().empty());
  EXPECT_FALSE(numberObject) << "the whole number goes, not only its label";
}

// A gate gives one plate a frame: the hand shows one number that counts on with them,
// "+12" at the end, not twelve "+1"s smeared over each other.
TEST(FloatingNumber, AStreamOfPlatesCountsOnInOneNumberAndTheNextGateStartsItsOwn) {
  StackScene scene(1, 0);
  StackController& hand = *scene.right;
  for (int plate = 1; plate <= 12; ++plate) {
    hand.Stack(1, false);
    scene.tw.Step();
    ASSERT_EQ(scene.FloatingTexts(), std::vector<std::string>{std::string("+") + std::to_string(plate)});
  }
  scene.tw.StepSeconds(0.5);
  EXPECT_EQ(scene.FloatingTexts(), std::vector<std::string>{"+12"}) << "it holds after the last plate";
  // Now 0.8 seconds after the last plate, the old number is still on show but no longer takes new
  // plates in, so the next gain opens a second one.
  scene.tw.StepSeconds(0.3);
  hand.Stack(1, false);
  scene.tw.Step();
  EXPECT_EQ(scene.FloatingTexts(), (std::vector<std::string>{"+12", "+1"}))
      << "a gain after a pause is the next gate's, shown on its own";
  // The +1 is only a frame old here, so it is the change from gain to loss that starts a new
  // number, not a pause.
  scene.manager->StartSequence(hand.PopSequential(2));
  scene.tw.Step();
  const std::vector<std::string> texts = scene.FloatingTexts();
  // The older +12 may or may not have gone by now, so the checks count from the back. This guard
  // keeps the unsigned size() - 2 from wrapping round.
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[texts.size() - 2], "+1");
  EXPECT_EQ(texts.back(), "-2") << "a loss never counts into a gain";
  scene.tw.StepSeconds(2);
  EXPECT_TRUE(scene.FloatingTexts().empty());
}

}  // namespace
}  // namespace sr
