/*
 * Checks what happens when the runner touches things on the track: gates and bar tables that give
 * or take plates, obstacles, ramps, diamonds and the level end. Most tests build a StackScene,
 * step it so that the hands' counts are up to date, call Touch() on a collider and step on through
 * the delays. The manager chooses a hand by counts that can be a frame old, so many results here
 * depend on the order of touches, pushes and steps. Plates held by a hand are counted apart from
 * flights, which only show a transfer.
 */
#include "game/stacks/stack_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "game/effects/camera_follow.h"
#include "game/level/bar_table.h"
#include "game/level/collectible.h"
#include "game/level/jump_ramp.h"
#include "game/level/obstacle.h"
#include "game/stacks/plate.h"
#include "game/stacks/stack_controller.h"
#include "game/stacks/table_stack.h"
#include "platform/anim/animator.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/testing/case_name.h"
#include "stack_scene.h"

namespace sr {
namespace {

// These have to equal the log lines written when a hand takes a plate, since Pushes() compares
// whole lines.
constexpr const char* kRight = "Right Stack";
constexpr const char* kLeft = "Left Stack";

// Plates under `parent` that no stack holds: the decorative flights.
int FlightsUnder(const GameObject& parent) {
  // Looks at direct children only. A hand's stackParent also carries the plates it holds, which is
  // why inStack has to be checked.
  int flights = 0;
  for (Transform* child : parent.transform().children())
    if (const Plate* plate = child->gameObject().GetComponent<Plate>(); plate && !plate->inStack)
      ++flights;
  return flights;
}

// Plates fallen loose that are still to be seen.
int LoosePlates(StackScene& scene) {
  // Searches only the roots, as a knocked-off plate leaves its hand's hierarchy, and skips
  // inactive ones, which is what a plate that has shrunk away becomes.
  int loose = 0;
  for (const GameObject* root : scene.tw->rootObjects())
    if (const Plate* plate = root->GetComponent<Plate>();
        plate && plate->loose() && root->activeInHierarchy())
      ++loose;
  return loose;
}

// Keeps the order of the log and so tells which hand each plate went to and when, which the final
// sizes alone could not.
std::vector<std::string> Pushes(const StackScene& scene) {
  std::vector<std::string> hands;
  for (const std::string& line : scene.tw.logLines())
    if (line == kRight || line == kLeft) hands.push_back(line);
  return hands;
}

void ExpectColor(Color got, Color expected) {
  EXPECT_NEAR(got.r, expected.r, 1e-4f);
  EXPECT_NEAR(got.g, expected.g, 1e-4f);
  EXPECT_NEAR(got.b, expected.b, 1e-4f);
  EXPECT_NEAR(got.a, expected.a, 1e-4f);
}

void Counts(StackScene& scene, int right, int left) {
  EXPECT_EQ(static_cast<int>(scene.right->plates.size()), right) << "right hand";
  EXPECT_EQ(static_cast<int>(scene.left->plates.size()), left) << "left hand";
}

// --- which hand ---------------------------------------------------------------------------

struct HandCase {
  int right;
  int left;
  // Both flags are true on a tie, where the right hand is the lower and the higher at once.
  bool lowerIsRight;
  bool higherIsRight;
};

std::ostream& operator<<(std::ostream& out, const HandCase& c) {
  return out << "right " << c.right << ", left " << c.left;
}

class StackManagerHands : public ::testing::TestWithParam<HandCase> {};

TEST_P(StackManagerHands, LowerAndHigherByTheLaggingCountsRightOnATie) {
  const HandCase c = GetParam();
  StackScene scene(c.right, c.left);
  EXPECT_EQ(scene.manager->lowerStack(), c.lowerIsRight ? scene.right : scene.left);
  EXPECT_EQ(scene.manager->higherStack(), c.higherIsRight ? scene.right : scene.left);
  // A push changes nothing until the hands count again.
  scene.left->StackInstant(10, false);
  // The row 5, 3 shows it best: the left hand now holds 13 plates and is still the lower, by its
  // old count of 3.
  EXPECT_EQ(scene.manager->lowerStack(), c.lowerIsRight ? scene.right : scene.left);
}

INSTANTIATE_TEST_SUITE_P(Table, StackManagerHands,
                         ::testing::Values(HandCase{3, 3, true, true}, HandCase{5, 3, false, true},
                                           HandCase{2, 6, true, false}, HandCase{0, 0, true, true},
                                           HandCase{0, 1, true, false}),
                         PrintedCaseName());

// --- gates that give ----------------------------------------------------------------------

struct GainCase {
  Gate::Type type;
  float modifier;
  int right;
  int left;
  std::vector<std::string> pushes;
  int finalRight;
  int finalLeft;
};

std::ostream& operator<<(std::ostream& out, const GainCase& c) {
  return out << "gate " << static_cast<int>(c.type) << " x " << c.modifier << " on right "
             << c.right << ", left " << c.left;
}

class StackManagerGain : public ::testing::TestWithParam<GainCase> {};

TEST_P(StackManagerGain, EachPlateGoesToTheLowerHandAsTheLastFrameTickCountedThem) {
  const GainCase c = GetParam();
  StackScene scene(c.right, c.left);
  scene.Play();
  StackScene::GateParts gate = scene.AddGate(c.type, c.modifier);
  scene.tw.Step();
  // Drops what was logged while the scene was set up, so that Pushes() sees only the gate's
  // plates.
  scene.tw.ClearCaptures();
  scene.Touch(*gate.trigger);
  EXPECT_TRUE(gate.gate->isUsed);
  scene.tw.StepSeconds(0.45);
  EXPECT_TRUE(Pushes(scene).empty()) << "nothing arrives before half a second";
  scene.tw.StepSeconds(1.0);
  EXPECT_EQ(Pushes(scene), c.pushes);
  Counts(scene, c.finalRight, c.finalLeft);
  // One medium pulse per plate that arrives; the heavy one belongs to gates that take.
  EXPECT_EQ(scene.Played(HapticPattern::MediumImpact), static_cast<int>(c.pushes.size()));
  EXPECT_EQ(scene.Played(HapticPattern::HeavyImpact), 0);
  ExpectColor(gate.area->material().color(), scene.tuning.positiveColor);
}

// Adder 4 on 3, 3: the first two plates arrive in one frame on a tie and both go right (5, 3),
// then two go left (5, 5). Multiplier 2 on 5, 3 works from the lower hand: 3 * 2 - 3 = 3 plates,
// two left for 5, 5 and one right on the new tie. A divider on empty hands still gives one plate.
INSTANTIATE_TEST_SUITE_P(
    Table, StackManagerGain,
    ::testing::Values(GainCase{Gate::Type::Adder, 4, 3, 3, {kRight, kRight, kLeft, kLeft}, 5, 5},
                      GainCase{Gate::Type::Multiplier, 2, 5, 3, {kLeft, kLeft, kRight}, 6, 5},
                      GainCase{Gate::Type::Adder, 2, 0, 6, {kRight, kRight}, 2, 6},
                      GainCase{Gate::Type::Divider, 3, 0, 0, {kRight}, 1, 0}),
    PrintedCaseName());

TEST(StackManagerGain, TheFlightsOfAGainAllLandInTheHandThatWasLowerAtTheirLaunch) {
  StackScene scene(3, 3);
  StackScene::GateParts gate = scene.AddGate(Gate::Type::Adder, 4);
  scene.tw.Step();
  scene.Touch(*gate.trigger);
  scene.tw.StepSeconds(0.32);
  // Launched at 0, 0.1, 0.2 and 0.3 s, before any push has changed the tie.
  EXPECT_EQ(FlightsUnder(*scene.right->stackParent), 4);
  // The same gift on the same hands ends with two plates pushed to each side, so the flights do
  // not tell where the plates really go.
  EXPECT_EQ(FlightsUnder(*scene.left->stackParent), 0);
  scene.tw.StepSeconds(1.0);
  EXPECT_EQ(FlightsUnder(*scene.right->stackParent), 0) << "each vanishes 0.1 s after landing";
}

TEST(StackManagerGain, ClearsTheGatesTableOnePlatePerFrame) {
  StackScene scene(1, 1);
  StackScene::GateParts gate = scene.AddGate(Gate::Type::Adder, 5);
  // Eight frames let the table reach its five plates before the gate is touched; the assert stops
  // the test if it has not.
  scene.tw.Step(8);
  ASSERT_EQ(gate.table->stackParent->transform().childCount(), 5);
  scene.Touch(*gate.trigger);
  EXPECT_EQ(scene.manager->currentTable.get(), gate.table);
  scene.tw.Step(2);
  EXPECT_EQ(gate.table->stackParent->transform().childCount(), 3);
  scene.tw.Step(3);
  EXPECT_EQ(gate.table->stackParent->transform().childCount(), 0);
}

TEST(StackManagerGain, FortyPlatesArriveOneAFrameWhileFortyFlightsGoOneATenthApart) {
  StackScene scene(1, 1);
  StackScene::GateParts gate = scene.AddGate(Gate::Type::Adder, 40);
  scene.tw.Step();
  scene.tw.ClearCaptures();
  scene.Touch(*gate.trigger);
  std::vector<Ref<GameObject>> seen;
  // Gathers each flight once, by the identity of its object. No single frame shows all forty: the
  // last takes off 3.9 s after the first, which has long landed and vanished by then.
  auto collectFlights = [&] {
    for (StackController* hand : {scene.right, scene.left})
      for (Transform* child : hand->stackParent->transform().children()) {
        const Plate* plate = child->gameObject().GetComponent<Plate>();
        if (!plate || plate->inStack) continue;
        bool known = false;
        for (const Ref<GameObject>& s : seen) known = known || s.get() == &child->gameObject();
        if (!known) seen.emplace_back(child->gameObject());
      }
  };
  for (int frame = 0; frame < 60 * 5; ++frame) {
    scene.tw.Step();
    collectFlights();
    // Frame 50 lies about 20 frames past the half-second delay; at roughly one plate a frame, only
    // about half of the 40 have arrived.
    if (frame == 30 + 20) {
      EXPECT_LT(Pushes(scene).size(), 40u) << "spread over frames";
    }
  }
  EXPECT_EQ(Pushes(scene).size(), 40u);
  // 1 + 1 + 40 = 42 plates, levelled to 21 in each hand because a push goes to the lower one.
  EXPECT_EQ(scene.right->plates.size() + scene.left->plates.size(), 42u);
  EXPECT_EQ(scene.right->plates.size(), scene.left->plates.size());
  EXPECT_EQ(seen.size(), 40u);
}

TEST(StackManagerGain, AGateGivesAtMostAHundredPlates) {
  StackScene scene(1, 1);
  StackScene::GateParts gate = scene.AddGate(Gate::Type::Multiplier, 1e6f);
  scene.tw.Step();
  scene.tw.ClearCaptures();
  scene.Touch(*gate.trigger);
  // Without the cap the gift would be 1 * 1e6 - 1 = 999999 plates; with it the hands end at 1 + 1
  // + 100.
  scene.tw.StepSeconds(20);
  EXPECT_EQ(Pushes(scene).size(), 100u);
  EXPECT_EQ(scene.right->plates.size() + scene.left->plates.size(), 102u);
}

struct LimitCase {
  // Also becomes the last part of the test's name, so it has to be unique among the rows and use
  // only letters, digits and underscores.
  const char* name;
  int right, left;  // plates held before the gift
  float gift;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class StackManagerHandLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(StackManagerHandLimit, AHandHoldsAtMostFiveHundredPlates) {
  const LimitCase& c = GetParam();
  StackScene scene(c.right, c.left);
  StackScene::GateParts gate = scene.AddGate(Gate::Type::Adder, c.gift);
  scene.tw.Step();
  scene.Touch(*gate.trigger);
  scene.tw.StepSeconds(20);
  // In the first row the hands have room for 1 + 50 = 51 of the 100 plates; the other 49 come to
  // nothing.
  EXPECT_EQ(scene.right->plates.size(), 500u);
  EXPECT_EQ(scene.left->plates.size(), 500u);
}

INSTANTIATE_TEST_SUITE_P(
    Gifts, StackManagerHandLimit,
    ::testing::Values(LimitCase{"BothFilled", 499, 450, 100},
                      // The first two plates of a gift land in the same frame, on counts a
                      // frame old: the second finds the hand full though its count says 499.
                      LimitCase{"SecondPlateOfAFrame", 499, 500, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Gifts taken all at once push many plates in each frame: no hand ever holds more than 500.
TEST(StackManagerGain, ManyGiftsAtOnceFillEachHandOnlyToItsLimit) {
  StackScene scene(10, 10);
  std::vector<StackScene::GateParts> gates;
  // 3000 plates are offered for 980 free places.
  for (int i = 0; i < 30; ++i) gates.push_back(scene.AddGate(Gate::Type::Adder, 100));
  scene.tw.Step();
  // No frame passes between the touches, so all thirty gifts start together.
  for (const StackScene::GateParts& gate : gates) scene.Touch(*gate.trigger);
  std::size_t most = 0;
  for (int frame = 0; frame < 300; ++frame) {
    scene.tw.Step();
    // The highest size over all frames is kept, since an overshoot in one frame could be gone by
    // the last.
    most = std::max({most, scene.right->plates.size(), scene.left->plates.size()});
  }
  EXPECT_EQ(most, 500u);
  EXPECT_EQ(scene.right->plates.size() + scene.left->plates.size(), 1000u);
}

// --- gates that take ----------------------------------------------------------------------

TEST(StackManagerLoss, TheFullerHandShowsAndLosesThePlatesThatFlyOntoTheGate) {
  // On a tie the right hand counts as the higher, so it pays: 4 - 3 = 1, and the left keeps its 4.
  StackScene scene(4, 4);
  StackScene::GateParts gate = scene.AddGate(Gate::Type::Adder, -3);
  scene.tw.Step();
  scene.Touch(*gate.trigger);
  EXPECT_EQ(scene.FloatingTexts(), std::vector<std::string>{"-3"});
  EXPECT_EQ(scene.Played(HapticPattern::HeavyImpact), 1);
  // By 0.25 s all three plates have left the hand and hang under the gate object, not under a
  // hand.
  scene.tw.StepSeconds(0.25);
  Counts(scene, 1, 4);
  EXPECT_EQ(FlightsUnder(gate.gate->gameObject()), 3);
  scene.tw.StepSeconds(0.75);
  // They pile in a column over the gate, (i + 1.5) / 5 above the finish point.
  std::vector<float> heights;
  for (Transform* child : gate.gate->transform().children())
    if (child->gameObject().GetComponent<Plate>()) heights.push_back(child->localPosition().y);
  ASSERT_EQ(heights.size(), 3u);
  // The column starts (0 + 1.5) / 5 = 0.3 over a finish point 2 units above the gate, and each
  // further plate adds 1 / 5.
  EXPECT_NEAR(heights[0], 2.3f, 1e-3f);
  EXPECT_NEAR(heights[1], 2.5f, 1e-3f);
  EXPECT_NEAR(heights[2], 2.7f, 1e-3f);
  ExpectColor(gate.area->material().color(), scene.tuning.negativeColor);
  scene.tw.StepSeconds(3.0);
  EXPECT_EQ(FlightsUnder(gate.gate->gameObject()), 0) << "gone 3 s after landing";
  EXPECT_EQ(scene.Played(HapticPattern::MediumImpact), 0);
}

// Zero falls on the taking side: the negative colour and one heavy pulse, with the text unsigned
// and no plate moved.
TEST(StackManagerLoss, AGateOfNoChangeShowsZeroAndOnlyBuzzes) {
  StackScene scene(4, 4);
  StackScene::GateParts gate = scene.AddGate(Gate::Type::Adder, 0);
  scene.tw.Step();
  scene.Touch(*gate.trigger);
  scene.tw.StepSeconds(0.6);
  EXPECT_EQ(scene.FloatingTexts(), std::vector<std::string>{"0"});
  Counts(scene, 4, 4);
  EXPECT_EQ(FlightsUnder(gate.gate->gameObject()), 0);
  ExpectColor(gate.area->material().color(), scene.tuning.negativeColor);
  EXPECT_EQ(scene.Played(HapticPattern::HeavyImpact), 1);
}

TEST(StackManagerLoss, ADividerTakesFromTheFullerHandAndLeavesItsTableStanding) {
  StackScene scene(7, 9);
  StackScene::GateParts gate = scene.AddGate(Gate::Type::Divider, 2);
  scene.tw.Step(4);
  scene.Touch(*gate.trigger);  // from the lower hand's 7: trunc(3.5) - 7 = -4
  scene.tw.StepSeconds(1.0);
  // The lower hand sets the amount and the fuller one pays it: 9 - 4 = 5.
  Counts(scene, 7, 5);
  // A gate that gives clears its table; this one takes, and both plates stay there.
  EXPECT_EQ(gate.table->stackParent->transform().childCount(), 2);
}

// --- a used gate --------------------------------------------------------------------------

TEST(StackManagerGate, ASecondContactOnlyRenamesTheCurrentTable) {
  StackScene scene(2, 2);
  StackScene::GateParts first = scene.AddGate(Gate::Type::Adder, 2, {0, 0, 10});
  StackScene::GateParts second = scene.AddGate(Gate::Type::Adder, 2, {0, 0, 20});
  scene.tw.Step(4);
  scene.Touch(*first.trigger);
  scene.tw.StepSeconds(1.5);
  scene.Touch(*second.trigger);
  scene.tw.StepSeconds(1.5);
  const std::size_t pulses = scene.tw.hapticsPlayed().size();
  scene.Touch(*first.trigger);
  EXPECT_EQ(scene.manager->currentTable.get(), first.table);
  scene.tw.StepSeconds(1.5);
  // The first gift goes right on a tie (4, 2) and the second left (4, 4); a third would have
  // raised the total to 10.
  Counts(scene, 4, 4);
  EXPECT_EQ(scene.tw.hapticsPlayed().size(), pulses);
}

// --- bar tables ---------------------------------------------------------------------------

TEST(StackManagerBar, TakesFromTheFullerHandPaintsItsFloorAndPilesThePlates) {
  StackScene scene(2, 6);
  BarTable* bar = nullptr;
  Collider& trigger = scene.AddBar(-4, &bar);
  scene.tw.Step();
  scene.Touch(trigger);
  EXPECT_TRUE(bar->isUsed);
  EXPECT_EQ(scene.FloatingTexts(), std::vector<std::string>{"-4"});
  scene.tw.StepSeconds(0.35);
  Counts(scene, 2, 2);
  EXPECT_EQ(FlightsUnder(bar->gameObject()), 4);
  // The renderer sits on the floor object's first child, so this lookup depends on how the scene
  // nests it.
  MeshRenderer& floor = *scene.tw->FindObject("Bar Floor")
                             ->transform()
                             .GetChild(0)
                             .gameObject()
                             .GetComponent<MeshRenderer>();
  EXPECT_EQ(floor.material().GetColor("_BaseColor"), scene.tuning.negativeColor);
  EXPECT_EQ(scene.tw.hapticsPlayed().size(), 0u) << "removals at a bar are silent";

  // The bar is used by now, so a second contact has to take nothing.
  scene.Touch(trigger);
  scene.tw.StepSeconds(0.5);
  Counts(scene, 2, 2);
}

// At a bar a positive value is only shown: neither hand gains, though two flights are launched.
TEST(StackManagerBar, AGivingBarTableShowsItsGainTakesNothingAndItsFlightsVanishOnLanding) {
  StackScene scene(2, 6);
  BarTable* bar = nullptr;
  Collider& trigger = scene.AddBar(2, &bar);
  scene.tw.Step();
  scene.Touch(trigger);
  EXPECT_EQ(scene.FloatingTexts(), std::vector<std::string>{"+2"});
  scene.tw.StepSeconds(0.3);
  EXPECT_EQ(FlightsUnder(bar->gameObject()), 2);
  scene.tw.StepSeconds(0.4);
  EXPECT_EQ(FlightsUnder(bar->gameObject()), 0);
  Counts(scene, 2, 6);
}

// --- obstacles ----------------------------------------------------------------------------

struct ObstacleCase {
  int value;
  int right;
  int left;
  int rightAfter;
  int leftAfter;
  // Set when the fuller hand loses its last plate, even if the other hand still holds some.
  bool lost;
  // Stays false when either hand is empty, so the obstacle can still act later.
  bool used;
};

std::ostream& operator<<(std::ostream& out, const ObstacleCase& c) {
  return out << "obstacle " << c.value << " on right " << c.right << ", left " << c.left;
}

class StackManagerObstacle : public ::testing::TestWithParam<ObstacleCase> {};

TEST_P(StackManagerObstacle, KnocksPlatesOffTheFullerHand) {
  const ObstacleCase c = GetParam();
  StackScene scene(c.right, c.left);
  scene.Play();
  Obstacle* obstacle = nullptr;
  Collider& trigger = scene.AddObstacle(c.value, &obstacle);
  scene.tw.Step();
  scene.Touch(trigger);
  Counts(scene, c.rightAfter, c.leftAfter);
  EXPECT_EQ(scene.level->state() == LevelState::Lost, c.lost);
  EXPECT_EQ(scene.Played(HapticPattern::HeavyImpact), c.lost ? 1 : 0);
  EXPECT_EQ(obstacle->isUsed, c.used);
  // Counts the plates that really fell, not the obstacle's value: 9 against hands of 5 and 5 gives
  // only 5.
  const int dropped = (c.right - c.rightAfter) + (c.left - c.leftAfter);
  EXPECT_EQ(LoosePlates(scene), dropped) << "knocked-off plates fall on their own";
  EXPECT_EQ(FlightsUnder(*scene.right->stackParent) + FlightsUnder(*scene.left->stackParent), 0)
      << "and no longer ride with the hand";
}

// The sign of the value does not matter, and the loss stops at the fuller hand's plates without
// spilling over to the other: 9 on 5, 5 leaves 0, 5. A tie falls on the right hand. In the last
// two rows one hand is empty and nothing happens at all.
INSTANTIATE_TEST_SUITE_P(Table, StackManagerObstacle,
                         ::testing::Values(ObstacleCase{2, 5, 3, 3, 3, false, true},
                                           ObstacleCase{-2, 5, 3, 3, 3, false, true},
                                           ObstacleCase{5, 5, 3, 0, 3, true, true},
                                           ObstacleCase{9, 5, 5, 0, 5, true, true},
                                           ObstacleCase{3, 3, 6, 3, 3, false, true},
                                           ObstacleCase{6, 3, 6, 3, 0, true, true},
                                           // the magnitude saturates instead of overflowing
                                           ObstacleCase{INT_MIN, 5, 3, 0, 3, true, true},
                                           ObstacleCase{3, 0, 4, 0, 4, false, false},
                                           ObstacleCase{3, 4, 0, 4, 0, false, false}),
                         PrintedCaseName());

TEST(StackManagerObstacle, AnUnusedObstacleStillActsOnceBothHandsHoldPlates) {
  StackScene scene(0, 4);
  scene.Play();
  Obstacle* obstacle = nullptr;
  Collider& trigger = scene.AddObstacle(1, &obstacle);
  scene.tw.Step();
  scene.Touch(trigger);
  EXPECT_FALSE(obstacle->isUsed);
  // Fills the empty hand. The Step() after it lets the hands count again, or the manager would
  // still see the right hand at zero.
  scene.right->StackInstant(2, true);
  scene.tw.Step();
  scene.Touch(trigger);
  scene.Touch(trigger);
  // The left hand pays once, 4 - 1 = 3, although the obstacle is touched twice.
  Counts(scene, 2, 3);
}

TEST(StackManagerObstacle, KnockedOffPlatesTumbleBackOntoTheTrackAndAreGoneSoonAfter) {
  StackScene scene(6, 3);
  GameObject& floor = scene.tw->CreateObject("Floor");
  // The box is 1 unit thick, so with its centre at -0.5 its top lies at y = 0, the height the
  // fallen plates are checked against.
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<BoxCollider>().size = {14, 1, 40};
  scene.Play();
  Collider& trigger = scene.AddObstacle(3);
  scene.tw.Step();
  // Plates are knocked off the top, so the last three of the list are the ones to follow. They are
  // copied before the contact takes them out of it.
  const std::vector<Ref<Plate>> knocked(scene.right->plates.end() - 3, scene.right->plates.end());
  std::vector<Vec3> released;
  for (const Ref<Plate>& plate : knocked) released.push_back(plate->transform().position());
  scene.Touch(trigger);
  Counts(scene, 3, 3);

  scene.tw.StepSeconds(1.0);
  const Transform& hand = scene.right->stackParent->transform();
  for (std::size_t i = 0; i < knocked.size(); ++i) {
    const Vec3 at = knocked[i]->transform().position();
    EXPECT_FALSE(knocked[i]->transform().IsChildOf(hand));
    EXPECT_LT(at.z, released[i].z - 1) << "backward, behind the runner";
    EXPECT_GT(at.x, released[i].x) << "out on the right hand's side";
    EXPECT_NEAR(at.y, 0, 0.3f) << "lying on the track";
  }
  for (const Ref<Plate>& held : scene.right->plates) EXPECT_TRUE(held->inStack);
  EXPECT_EQ(LoosePlates(scene), 3);

  const float size = knocked[0]->meshRenderer->transform().localScale().x;
  // At 1.85 s after the fall the plates still count as loose but have begun to shrink; at 2.1 s
  // they are gone.
  scene.tw.StepSeconds(0.85);
  EXPECT_EQ(LoosePlates(scene), 3);
  EXPECT_LT(knocked[0]->meshRenderer->transform().localScale().x, size * 0.8f)
      << "shrinking away";
  scene.tw.StepSeconds(0.25);
  EXPECT_EQ(LoosePlates(scene), 0) << "gone two seconds after they fell";
  // Gone means switched off: the references can still be read here.
  for (const Ref<Plate>& plate : knocked) EXPECT_FALSE(plate->gameObject().activeInHierarchy());
}

// --- the other tags -----------------------------------------------------------------------

TEST(StackManagerContact, AJumpRampBuzzesOnceAndADiamondIsCollected) {
  StackScene scene(1, 1);
  Collider& ramp = scene.AddTagged("Ramp", "JumpRamp");
  JumpRamp& jump = ramp.gameObject().AddComponent<JumpRamp>();
  Collider& gem = scene.AddTagged("Diamond", "Collectible");
  Collectible& diamond = gem.gameObject().AddComponent<Collectible>();
  scene.Touch(ramp);
  // The second touch finds the ramp already used, so the pulse count stays at one.
  scene.Touch(ramp);
  EXPECT_TRUE(jump.isUsed);
  EXPECT_EQ(scene.Played(HapticPattern::MediumImpact), 1);
  scene.Touch(gem);
  EXPECT_TRUE(diamond.isUsed);
}

TEST(StackManagerContact, TheTagDecidesEvenWhenItsComponentIsMissing) {
  StackScene scene(4, 4);
  scene.Play();
  // Tagged as a bar table but carrying an obstacle: the bar row decides and finds no table.
  Collider& odd = scene.AddTagged("Odd", "Bar");
  Obstacle& obstacle = odd.gameObject().AddComponent<Obstacle>();
  obstacle.info.value = 2;
  scene.tw.Step();
  // Were the component to decide, this contact would cost the right hand two plates.
  scene.Touch(odd);
  Counts(scene, 4, 4);
  EXPECT_FALSE(obstacle.isUsed);
}

TEST(StackManagerContact, TracesTrackContactsByTagAndObjectButNotPlates) {
  StackScene scene(2, 2);
  StackScene::GateParts gate = scene.AddGate(Gate::Type::Adder, 1);
  scene.tw.Step();
  scene.tw.ClearCaptures();
  scene.Touch(*gate.trigger);
  // A plate is touched as well, yet the single trace expected below is the gate's.
  scene.Touch(*scene.left->plates[0]->modelCollider);
  const std::vector<std::string> contacts = scene.tw.TraceOf("contact");
  ASSERT_EQ(contacts.size(), 1u);
  // The trigger carries the tag Multiplier although the gate is an Adder, so the tag does not tell
  // the gate's type. The match is on raw text, so key order and spacing count.
  EXPECT_NE(contacts[0].find("\"tag\":\"Multiplier\",\"object\":\"Gate Trigger\""),
            std::string::npos)
      << contacts[0];
}

// --- the level end and the loss of every plate ----------------------------------------------

struct EndCase {
  // Shared by two suites: the state set before the event and the one expected after it.
  LevelState before;
  LevelState after;
};

std::ostream& operator<<(std::ostream& out, const EndCase& c) {
  return out << c.before;
}

class StackManagerLevelEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(StackManagerLevelEnd, CuesTheAnimatorsThereAndAsksForTheLevelEnd) {
  StackScene scene(2, 2);
  GameObject& finish = scene.tw->CreateObject("Finish");
  GameObject& dancer = scene.tw->CreateObject("Dancer", &finish.transform());
  Animator& animator = dancer.AddComponent<Animator>();
  Collider& end = scene.AddTagged("Level End", "LevelEnd");
  // Trigger and dancer become siblings here, so the animator has to be found although it is not
  // under the trigger itself.
  end.transform().SetParent(&finish.transform());
  scene.level->state = GetParam().before;
  scene.tw.ClearCaptures();
  scene.Touch(end);
  // The cue comes in all three states; only the state change below depends on the level being
  // played.
  EXPECT_TRUE(animator.IsTriggerSet("levelEnd"));
  EXPECT_EQ(scene.tw.logLines(), std::vector<std::string>{"Dancer (Animator)"});
  EXPECT_EQ(scene.level->state(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Table, StackManagerLevelEnd,
                         ::testing::Values(EndCase{LevelState::Intro, LevelState::Intro},
                                           EndCase{LevelState::Playing, LevelState::LevelEnd},
                                           EndCase{LevelState::Lost, LevelState::Lost}),
                         PrintedCaseName());

class StackManagerEmpty : public ::testing::TestWithParam<EndCase> {};

TEST_P(StackManagerEmpty, LosingEveryPlateLosesTheLevelOnlyWhilePlaying) {
  StackScene scene(1, 0);
  scene.level->state = GetParam().before;
  scene.right->Pop(DropType::Gate);
  // Pop() alone does not end the level: the empty hands are noticed in the next frame.
  EXPECT_EQ(scene.level->state(), GetParam().before) << "not before the hands count again";
  scene.tw.Step();
  EXPECT_EQ(scene.level->state(), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Table, StackManagerEmpty,
                         ::testing::Values(EndCase{LevelState::Playing, LevelState::Lost},
                                           EndCase{LevelState::Intro, LevelState::Intro},
                                           EndCase{LevelState::LevelEnd, LevelState::LevelEnd}),
                         PrintedCaseName());

TEST(StackManagerStart, PutsTheLevelIntoIntroOnItsFirstFrame) {
  StackScene scene;
  // No Step() is called here, so both have to hold as soon as the scene is built.
  EXPECT_EQ(scene.level->state(), LevelState::Intro);
  EXPECT_NE(scene.manager->cam.get(), nullptr);
}

// --- the camera ---------------------------------------------------------------------------

struct CameraCase {
  int right;
  int left;
  // Expected camera offset: y = 14 + n / 27 and z = -12.5 - n / 27 for n plates in both hands, so
  // 27 plates move it by 1 on both axes and 54 by 2.
  float y;
  float z;
};

std::ostream& operator<<(std::ostream& out, const CameraCase& c) {
  return out << c.right + c.left << " plates";
}

class StackManagerCamera : public ::testing::TestWithParam<CameraCase> {};

TEST_P(StackManagerCamera, PullsTheCameraBackAsTheStacksGrow) {
  const CameraCase c = GetParam();
  StackScene scene(c.right, c.left);
  scene.tw.StepSeconds(2.0);
  EXPECT_EQ(scene.manager->totalStackCount, c.right + c.left);
  const Vec3 offset = scene.manager->cam->offset;
  EXPECT_NEAR(offset.y, c.y, 1e-3f);
  EXPECT_NEAR(offset.z, c.z, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, StackManagerCamera,
                         ::testing::Values(CameraCase{0, 0, 14, -12.5f},
                                           CameraCase{14, 13, 15, -13.5f},
                                           CameraCase{27, 27, 16, -14.5f},
                                           CameraCase{1, 0, 14 + 1 / 27.0f, -12.5f - 1 / 27.0f}),
                         PrintedCaseName());

// --- through the physics ------------------------------------------------------------------

TEST(StackManagerPhysics, RunningThroughAGateTriggersItOnce) {
  StackScene scene(2, 2);
  scene.Play();
  // Here the contact comes from the physics, not from Touch(): the runner gets a kinematic body,
  // moved by setting its position, and a trigger capsule.
  Rigidbody& body = scene.runner->AddComponent<Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
  CapsuleCollider& capsule = scene.runner->AddComponent<CapsuleCollider>();
  capsule.isTrigger = true;
  capsule.center = {0, 1, 0};
  StackScene::GateParts gate = scene.AddGate(Gate::Type::Adder, 3, {0, 1, 3});
  scene.tw.Step();
  scene.tw.ClearCaptures();
  // The runner goes 0.1 units a frame, from z = 0 to 8.9, and passes the gate's centre at z = 3 at
  // frame 30. That leaves about a second for the half-second delay and the three arrivals.
  for (int frame = 0; frame < 90; ++frame) {
    scene.runner->transform().SetPosition({0, 0, frame * 0.1f});
    scene.tw.Step();
  }
  EXPECT_TRUE(gate.gate->isUsed);
  // Two plates go right on the tie (4, 2), the third goes left (4, 3).
  Counts(scene, 4, 3);
  const std::vector<std::string> contacts = scene.tw.TraceOf("contact");
  ASSERT_EQ(contacts.size(), 1u);
  EXPECT_NE(contacts[0].find("Multiplier"), std::string::npos);
}

}  // namespace
}  // namespace sr
