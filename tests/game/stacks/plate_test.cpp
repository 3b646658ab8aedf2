/*
 * Checks how a plate moves, is coloured and is released, mostly by building a StackScene with a
 * given number of plates per hand, stepping its world and reading back transforms, materials and
 * rigidbody state. The sway tests first pin SwayRate() as a plain function and then look for the
 * same rates in stepped plates, so the two tables have to agree. A hand is moved by setting its
 * transform, and the sway is read after a Step. The later tests cover drops, the level end and a
 * plate that no stack holds.
 */
#include "game/stacks/plate.h"

#include <gtest/gtest.h>

#include <cmath>

#include "content/stacks/stack_templates.h"
#include "game/stacks/stack_controller.h"
#include "game/stacks/table_stack.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/testing/case_name.h"
#include "stack_scene.h"

namespace sr {
namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;

// --- the sway -----------------------------------------------------------------------------

struct RateCase {
  // Distance from the top in plates, with the topmost counted as 1: plate i of n has d = n - i, so
  // the bottom of 50 has d = 50.
  float d;
  float perSecond;
};

std::ostream& operator<<(std::ostream& out, const RateCase& c) {
  return out << "d = " << c.d;
}

class PlateSwayRate : public ::testing::TestWithParam<RateCase> {};

TEST_P(PlateSwayRate, CatchUpRateByDistanceFromTheTop) {
  const RateCase c = GetParam();
  EXPECT_NEAR(SwayRate(c.d), c.perSecond, c.perSecond * 0.005f);
}

INSTANTIATE_TEST_SUITE_P(Table, PlateSwayRate,
                         ::testing::Values(RateCase{1, 3.01f}, RateCase{2, 3.38f},
                                           RateCase{5, 4.51f}, RateCase{10, 6.50f},
                                           RateCase{20, 10.8f}, RateCase{50, 25.3f},
                                           RateCase{100, 52.9f},
                                           // below 1 counts as 1 (a plate at or above the count)
                                           RateCase{0, 3.01f}),
                         PrintedCaseName());

// The share of the gap closed in a frame is rate / 60, so a share of 1 needs a rate of 60 per
// second, which is crossed between d = 110 and d = 113. That is why the bottom of 200 plates lands
// on its slot at once in the table further down.
TEST(PlateSwayRate, ReachesTheSlotInOneFrameFromAbout112Below) {
  EXPECT_LT(SwayRate(110) * kFrameSeconds, 1.0f);
  EXPECT_GE(SwayRate(113) * kFrameSeconds, 1.0f);
}

struct ShareCase {
  int plates;
  int index;
  // Follows from the rate table divided by 60: 3.01 / 60 = 0.050 for a top plate, 6.50 / 60 =
  // 0.108 at d = 10 and 25.3 / 60 = 0.422 at d = 50.
  float share;  // of the remaining distance, in one frame at 60 per second
};

std::ostream& operator<<(std::ostream& out, const ShareCase& c) {
  return out << "plate " << c.index << " of " << c.plates;
}

class PlateSway : public ::testing::TestWithParam<ShareCase> {};

TEST_P(PlateSway, FollowsASidewaysJumpOfItsSlotWithALagThatGrowsUpTheStack) {
  const ShareCase c = GetParam();
  StackScene scene(c.plates, 0);
  StackController& hand = *scene.right;
  scene.tw.Step(2);
  Plate& plate = *hand.plates[c.index];
  const Vec3 before = plate.transform().position();
  // A slow drag's step, small enough that even the bottom plate stays inside the lean's bound.
  constexpr float kStep = 0.02f;
  hand.transform().SetPosition(hand.transform().position() + Vec3{kStep, 0, 0});
  scene.tw.Step();
  // One frame covers share x step: the bottom of 50 moves 0.422 * 0.02 = 0.00844, a top plate
  // 0.001. The tolerance scales with the step, so another kStep is checked just as strictly.
  EXPECT_NEAR(plate.transform().position().x - before.x, c.share * kStep, 0.003f * kStep);
  EXPECT_NEAR(plate.transform().position().y, plate.targetWorldPos.y, 1e-4f)
      << "height follows exactly";
  EXPECT_NEAR(plate.transform().position().z, plate.targetWorldPos.z, 1e-4f)
      << "depth follows exactly";
  EXPECT_NEAR(plate.currentX, plate.transform().position().x, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Table, PlateSway,
                         ::testing::Values(ShareCase{1, 0, 0.050f}, ShareCase{50, 49, 0.050f},
                                           ShareCase{50, 0, 0.422f}, ShareCase{10, 0, 0.108f},
                                           ShareCase{200, 0, 1.0f}),
                         PrintedCaseName());

TEST(PlateSway, AStackStraightensWhenTheRunnerHoldsStill) {
  StackScene scene(20, 0);
  StackController& hand = *scene.right;
  scene.tw.Step(2);
  hand.transform().SetPosition(hand.transform().position() + Vec3{1, 0, 0});
  // Read while the catch-up is still under way. The hand moved towards +x, so the plate that lags
  // has the smaller x.
  scene.tw.Step(10);
  const float top = hand.plates.back()->transform().position().x;
  const float bottom = hand.plates.front()->transform().position().x;
  EXPECT_LT(top, bottom) << "the top lags behind the bottom";
  // The top is the slowest plate. At about 5% of the gap per frame, 240 frames leave 0.95^240, a
  // few millionths of a unit, far inside the tolerance.
  scene.tw.StepSeconds(4);
  EXPECT_NEAR(hand.plates.back()->transform().position().x, hand.transform().position().x, 1e-3f);
}

// A swipe as quick as a finger can make, across the whole lane and back, with a stack of a
// height a player carries mid-level: the sway still bends it, but no plate leaves the 30°
// cone over the hand.
struct SwipeCase {
  int plates;
};

std::ostream& operator<<(std::ostream& out, const SwipeCase& c) { return out << c.plates << " plates"; }

class PlateLean : public ::testing::TestWithParam<SwipeCase> {};

TEST_P(PlateLean, AQuickSwipeLeansAStackNoMoreThanThirtyDegrees) {
  StackScene scene(GetParam().plates, 0);
  StackController& hand = *scene.right;
  scene.tw.Step(2);
  // About 0.577, the sideways offset allowed per unit of height.
  const float slope = std::tan(30.0f * 3.14159265f / 180.0f);
  float mostLean = 0;
  // Four steps carry the hand 5.8 units out, four bring it back and two still frames follow, so
  // the bound is also checked when the direction reverses and when the hand stops.
  for (const float step : {1.45f, 1.45f, 1.45f, 1.45f, -1.45f, -1.45f, -1.45f, -1.45f, 0.0f, 0.0f}) {
    hand.transform().SetPosition(hand.transform().position() + Vec3{step, 0, 0});
    scene.tw.Step();
    for (std::size_t i = 0; i < hand.plates.size(); ++i) {
      const Plate& plate = *hand.plates[i];
      // The bottom plate counts as one separation high, hence i + 1, which also keeps its divisor
      // below from being zero. Its allowed offset is 0.577 * separation.
      const float height = hand.separation * static_cast<float>(i + 1);
      const float lean = std::abs(plate.transform().position().x - plate.targetWorldPos.x) / height;
      EXPECT_LE(lean, slope + 1e-4f) << "plate " << i << " after a step of " << step;
      mostLean = std::max(mostLean, lean);
    }
  }
  // Without a lower limit, the bound above would also hold for plates glued to their slots.
  EXPECT_GT(mostLean, slope * 0.9f) << "a quick swipe still leans the stack to the bound";
}

INSTANTIATE_TEST_SUITE_P(Table, PlateLean,
                         ::testing::Values(SwipeCase{8}, SwipeCase{30}, SwipeCase{80}),
                         PrintedCaseName());

// --- rainbow colouring --------------------------------------------------------------------

TEST(PlateRainbow, HuesStepUpTheStackByOneOverTheCount) {
  // All four plates are in the right hand, so the expected hues are 0, 0.25, 0.5 and 0.75.
  StackScene scene(4, 0, /*rainbow=*/true);
  scene.tw.Step();
  for (int i = 0; i < 4; ++i) {
    const Color expected = HsvToRgb(i / 4.0f, 0.8f, 0.9f);
    const Color got = scene.right->plates[i]->meshRenderer->material().color();
    EXPECT_NEAR(got.r, expected.r, 1e-5f) << "plate " << i;
    EXPECT_NEAR(got.g, expected.g, 1e-5f) << "plate " << i;
    EXPECT_NEAR(got.b, expected.b, 1e-5f) << "plate " << i;
  }
  // Plates never share a colour: each paints its own copy of the material.
  EXPECT_NE(&scene.right->plates[0]->meshRenderer->material(),
            &scene.right->plates[1]->meshRenderer->material());
}

TEST(PlateRainbow, AHandThatHasNotCountedThePlateYetGivesRedNotGarbage) {
  StackScene scene(0, 0, /*rainbow=*/true);
  // A table plate points at an empty hand: its place has no hue, so it takes the bottom's.
  StackScene::GateParts gate = scene.AddGate(Gate::Type::Adder, 3);
  scene.tw.Step(4);
  // The loop would check nothing on an empty table, so the count is asserted first.
  ASSERT_EQ(gate.table->plates.size(), 3u);
  for (const Ref<Plate>& plate : gate.table->plates) {
    const Color c = plate->meshRenderer->material().color();
    // A hue divided by an empty hand's count of zero would not be finite. The expected fallback is
    // hue 0, whose channels are 0.9, 0.18 and 0.18.
    EXPECT_TRUE(std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b));
    const Color red = HsvToRgb(0, 0.8f, 0.9f);
    EXPECT_NEAR(c.r, red.r, 1e-5f);
    EXPECT_NEAR(c.g, red.g, 1e-5f);
  }
}

TEST(PlateRainbow, OffLeavesTheTemplatesColour) {
  StackScene scene(2, 0);
  scene.tw.Step();
  EXPECT_FALSE(scene.right->plates[1]->meshRenderer->hasOwnMaterial());
}

// --- drops and the win --------------------------------------------------------------------

TEST(PlateDrop, OnlyAGapDropShowsThePlacementSparkle) {
  StackScene scene(2, 0);
  Plate& first = *scene.right->plates[0];
  Plate& second = *scene.right->plates[1];
  // No frame is stepped after these two calls, so the checks see what Drop() does at once.
  first.Drop({1, 2, 3}, kForward, false);
  second.Drop({1, 2, 3}, kForward, true);
  EXPECT_FALSE(first.placementParticles) << "only a gap drop makes the sparkle";
  ASSERT_TRUE(second.placementParticles);
  EXPECT_TRUE(second.placementParticles->activeSelf());
  EXPECT_TRUE(second.placementParticles->transform().IsChildOf(second.transform()));
  EXPECT_TRUE(first.rb->isKinematic) << "a dropped plate stays where it is";
  EXPECT_FALSE(first.rb->useGravity);
}

TEST(PlateWin, HeldPlatesStayOutOfTheSimulationUntilTheyAreReleased) {
  StackScene scene(2, 0);
  scene.Play();
  scene.tw.Step();
  scene.level->EnterLevelEnd();
  // Copied out of the list, because after the Pop() back() would name the plate below.
  const Ref<Plate> top = scene.right->plates.back();
  EXPECT_TRUE(top->rb->isKinematic) << "a held plate is put back at its slot anyway";
  scene.tw.Step();
  scene.right->Pop(DropType::Obstacle);
  EXPECT_FALSE(top->rb->isKinematic) << "released after the win, it falls as thrown ones do";
  EXPECT_TRUE(top->rb->useGravity);
}

TEST(PlateWin, HeldPlatesStayAtTheirSlotsLooseOnesFallOnAndFlightsAreThrownForward) {
  StackScene scene(3, 0);
  scene.Play();
  const Ref<Plate> knocked = scene.right->plates.back();
  scene.right->Pop(DropType::Obstacle);
  // Instantiated straight from a template, this plate belongs to no stack, which makes it a
  // flight.
  GameObject& flight = scene.tw->Instantiate(PlateTemplates()[0], {0, 5, 0}, Quat(1, 0, 0, 0));
  const Ref<Plate> flying(*flight.GetComponent<Plate>());
  // These frames also turn the flight kinematic, as the PlateFlight test checks, so the win has to
  // set it free again before a force can move it.
  scene.tw.Step(3);
  const Vec3 falling = knocked->rb->velocity();
  scene.level->EnterLevelEnd();
  EXPECT_FALSE(flying->rb->isKinematic);
  EXPECT_TRUE(flying->rb->useGravity);

  scene.tw.Step();
  // Only gravity acts on a plate already loose: the win does not throw it a second time.
  EXPECT_NEAR(knocked->rb->velocity().x, falling.x, 1e-3f);
  EXPECT_NEAR(knocked->rb->velocity().z, falling.z, 1e-3f);
  EXPECT_LT(knocked->rb->velocity().y, falling.y);
  EXPECT_FALSE(knocked->inStack);

  scene.tw.StepSeconds(0.2);
  // (r + (0, 0, 2)) x 250 over one 0.02 s step of a 0.3 kg plate: 250 ... 750 N forward.
  const float mass = flying->rb->mass;
  // For 0.3 kg the limits come to 250 * 0.02 / 0.3 = 16.7 and 750 * 0.02 / 0.3 = 50 units per
  // second. The mass is read from the body, so another mass moves both limits.
  const float vz = flying->rb->velocity().z;
  EXPECT_GE(vz, 250 * 0.02f / mass - 0.01f);
  EXPECT_LE(vz, 750 * 0.02f / mass + 0.01f);

  ASSERT_EQ(scene.right->plates.size(), 2u);
  for (const Ref<Plate>& held : scene.right->plates) {
    // Only y and z follow the slot exactly; x sways and is left out.
    EXPECT_NEAR(held->transform().position().y, held->targetWorldPos.y, 1e-4f);
    EXPECT_NEAR(held->transform().position().z, held->targetWorldPos.z, 1e-4f);
  }
}

TEST(PlateFlight, APlateNoStackHoldsIsNeitherColouredNorSmoothedButTurnsKinematic) {
  StackScene scene(0, 0, /*rainbow=*/true);
  GameObject& flight = scene.tw->Instantiate(PlateTemplates()[0], {4, 5, 6}, Quat(1, 0, 0, 0));
  Plate& plate = *flight.GetComponent<Plate>();
  // Set to the opposite of what is expected below, so that the plate itself has to change both
  // back.
  plate.rb->isKinematic = false;
  plate.rb->useGravity = true;
  scene.tw.Step(3);
  EXPECT_TRUE(plate.rb->isKinematic);
  EXPECT_FALSE(plate.rb->useGravity);
  // It may sink a little in the physics tick before its first frame, never sideways.
  EXPECT_NEAR(flight.transform().position().x, 4, 1e-4f);
  EXPECT_NEAR(flight.transform().position().z, 6, 1e-4f);
  const float y = flight.transform().position().y;
  scene.tw.Step(3);
  EXPECT_NEAR(flight.transform().position().y, y, 1e-4f) << "kinematic from its first frame on";
  EXPECT_FALSE(plate.meshRenderer->hasOwnMaterial());
}

}  // namespace
}  // namespace sr
