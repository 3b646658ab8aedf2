/*
 * Walks a capsule-shaped runner over grounds, ledges, walls and triggers and checks where it ends
 * up, whether it counts as grounded and which contacts were logged. Each frame, Walk works out a
 * fall speed from the last grounded state, moves the controller and then steps the physics. Some
 * tests call Move directly to leave gravity out. The last test uses a world without physics, where
 * a move is a plain shift.
 */
#include <ostream>

#include "physics_fixture.h"

namespace sr::testing {
namespace {

class Controllers : public PhysicsTest {
 protected:
  // A runner whose feet are at its object's position.
  CharacterController& Runner(Vec3 feet) {
    GameObject& o = Object("runner", feet);
    auto& cc = o.AddComponent<CharacterController>();
    cc.radius = 0.3f;
    cc.height = 1.8f;
    // Half of the height 1.8, which puts the bottom of the capsule at the object's origin.
    cc.center = {0, 0.9f, 0};
    o.AddComponent<ContactLog>(log);
    return cc;
  }
  // One frame of walking with a simple gravity: pressed down while grounded, falling after.
  void Walk(CharacterController& cc, Vec3 velocity) {
    // While grounded the speed is held at -1, so each move still presses into the ground and can
    // find it again. In the air it grows by 20 * kStep a frame, starting from that -1 after an
    // edge.
    fallSpeed_ = cc.isGrounded() ? -1.0f : fallSpeed_ - 20 * kStep;
    // Move takes a displacement and not a velocity, hence the kStep.
    cc.Move(Vec3(velocity.x, fallSpeed_, velocity.z) * kStep);
    Step();
  }
  // Belongs to the fixture and not to a runner, so a test can walk only one runner at a time.
  float fallSpeed_ = 0;
};

TEST_F(Controllers, WalkingOverAHoleFallsAndIsNotGrounded) {
  Ground("near", {0, 0, 1}, {4, 1, 6});   // z from -2 to 4
  Ground("far", {0, 0, 13}, {4, 1, 14});  // z from 6 to 20
  CharacterController& cc = Runner({0, 0, 0});
  Transform& t = cc.transform();
  for (int i = 0; i < 20; ++i) Walk(cc, {0, 0, 4});
  EXPECT_TRUE(cc.isGrounded()) << "z " << t.position().z;
  EXPECT_NEAR(t.position().y, cc.skinWidth, 0.03f) << "stands on the ground";
  bool overHole = false;
  // Ends while the capsule is still over the hole: its front is then near 5.6 + 0.3 = 5.9, short
  // of the far ground at 6.
  while (t.position().z < 5.6f) {
    Walk(cc, {0, 0, 4});
    // The edge is at 4 and the radius is 0.3, so beyond 4.3 no part of the capsule is above the
    // near ground.
    if (t.position().z > 4.35f) {
      overHole = true;
      EXPECT_FALSE(cc.isGrounded()) << "z " << t.position().z;
    }
  }
  // Without this the test could pass with the check in the loop never reached.
  ASSERT_TRUE(overHole);
  EXPECT_LT(t.position().y, -0.3f) << "fell into the hole";
}

struct LedgeCase {
  std::string name;
  // Used both as the thickness of the ledge and as the last argument of Ground. The step offset is
  // left at its default, which the cases expect to lie between 0.25 and 0.5.
  float height;
  bool climbs;
};
std::ostream& operator<<(std::ostream& os, const LedgeCase& c) {
  return os << c.name;
}

// Controllers already brings in the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in a second one.
class Ledges : public Controllers, public ::testing::WithParamInterface<LedgeCase> {};

TEST_P(Ledges, ClimbedUpToTheStepOffsetOtherwiseBlocked) {
  const LedgeCase& c = GetParam();
  Ground("floor", {0, 0, 5}, {6, 1, 20});
  Ground("ledge", {0, 0, 4}, {6, c.height, 2}, c.height);  // z from 3 to 5
  CharacterController& cc = Runner({0, 0, 0});
  for (int i = 0; i < 100; ++i) Walk(cc, {0, 0, 3});
  const Vec3 at = cc.transform().position();
  if (c.climbs) {
    EXPECT_GT(at.z, 3.5f) << c.name;
    EXPECT_TRUE(cc.isGrounded()) << c.name;
  } else {
    // The front of the ledge is at 3, so a blocked runner's centre stops at 3 - 0.3 = 2.7, with
    // 0.01 of slack.
    EXPECT_LT(at.z, 3 - cc.radius + 0.01f) << c.name;
    // Blocked also means not lifted part of the way up.
    EXPECT_LT(at.y, 0.2f) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Heights, Ledges,
                         ::testing::ValuesIn(std::vector<LedgeCase>{
                             {"kerb", 0.15f, true},
                             {"step", 0.25f, true},
                             {"knee_high", 0.5f, false},
                             {"wall", 2.0f, false},
                         }),
                         [](const auto& info) { return info.param.name; });

TEST_F(Controllers, SlidesAlongAWall) {
  Ground("floor", {0, 0, 0}, {20, 1, 20});
  GameObject& wall = Object("wall", {1, 1, 0});
  Box(wall, {0.2f, 2, 20});
  CharacterController& cc = Runner({0, 0, 0});
  for (int i = 0; i < 60; ++i) Walk(cc, {2, 0, 2});
  const Vec3 at = cc.transform().position();
  // The wall is 0.2 thick around x = 1, so its near face is at 0.9 and the runner's centre stops
  // near 0.6.
  EXPECT_LT(at.x, 0.9f - cc.radius + 0.01f);
  EXPECT_GT(at.z, 1.5f) << "kept going along the wall";
}

TEST_F(Controllers, EntersTriggersAndIgnoresWhatItCarries) {
  Ground("floor", {0, 0, 0}, {20, 1, 40});
  CharacterController& cc = Runner({0, 0, 0});
  // A held plate right in front of the capsule.
  GameObject& plate = Object("plate", {0, 1, 0.4f}, &cc.transform());
  // Kinematic and without gravity, so it follows its parent. It reaches from z 0.1 to 0.7 and
  // overlaps the capsule, which could not walk on if the plate counted as an obstacle.
  Body(plate, true, false);
  Box(plate, {0.6f, 0.05f, 0.6f});
  GameObject& end = Object("end", {0, 1, 3});
  Box(end, {4, 2, 0.5f}, true);
  end.AddComponent<ContactLog>(log);
  for (int i = 0; i < 90; ++i) Walk(cc, {0, 0, 3});
  EXPECT_GT(cc.transform().position().z, 4.0f);
  // The overlap lasts many frames but must be logged once for each side.
  EXPECT_EQ(std::count(log.begin(), log.end(), "end < runner"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "runner < end"), 1);
}

TEST_F(Controllers, APlateItLetsGoNeverPushesItFromTheMomentItFalls) {
  Ground("floor", {0, 0, 0}, {20, 1, 40});
  CharacterController& cc = Runner({0, 0, 0});
  // A held plate through the capsule, as a hand's stack is.
  GameObject& plate = Object("plate", {0, 1, 0.1f}, &cc.transform());
  Rigidbody& body = Body(plate, true, false);
  body.crowd = true;
  Box(plate, {0.6f, 0.05f, 0.6f});
  for (int i = 0; i < 10; ++i) Walk(cc, {0, 0, 3});
  const Vec3 before = cc.transform().position();
  // Let go: the same frame's move must not meet it, though no step has regrouped it yet.
  plate.transform().SetParent(nullptr, true);
  body.isKinematic = false;
  body.useGravity = true;
  // A level move without Walk's downward part and without a physics step, so any change in height
  // or any shortfall in z could only come from the plate.
  cc.Move(Vec3(0, 0, 3) * kStep);
  EXPECT_NEAR(cc.transform().position().z, before.z + 3 * kStep, 1e-4f);
  EXPECT_NEAR(cc.transform().position().y, before.y, 1e-4f);
}

TEST_F(Controllers, ShortProbeUnderItsFeetFindsTheGroundItStandsOn) {
  // The runner's gap probe: 0.1 up from its feet, 0.2 straight down, the "Gap" layer only.
  Ground("solid", {0, 0, 0}, {4, 1, 4});
  Ground("gap", {0, 0, 4}, {4, 1, 4}, 0, kGapLayer);
  CharacterController& cc = Runner({0, 0, 0});
  const auto probe = [&] {
    // The ray ends 0.1 below the feet. The runner floats about skinWidth above the ground, so the
    // ground is within reach as long as that gap is under 0.1.
    return physics.Raycast(cc.transform().position() + Vec3(0, 0.1f, 0), {0, -1, 0}, 0.2f,
                           LayerMask(kGapLayer));
  };
  for (int i = 0; i < 10; ++i) Walk(cc, {0, 0, 0});
  ASSERT_TRUE(cc.isGrounded());
  // Grounded, yet the probe misses: the solid ground is not on the layer it looks for.
  EXPECT_FALSE(probe());
  while (cc.transform().position().z < 4) Walk(cc, {0, 0, 3});
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_TRUE(probe());
}

TEST_F(Controllers, WithCollisionsOffItPassesThroughAndMeetsNothing) {
  Ground("floor", {0, 0, 0}, {20, 1, 40});
  GameObject& wall = Object("wall", {0, 1, 2});
  Box(wall, {4, 2, 0.2f});
  GameObject& gate = Object("gate", {0, 1, 4});
  Box(gate, {4, 2, 0.5f}, true);
  gate.AddComponent<ContactLog>(log);
  CharacterController& cc = Runner({0, 0, 0});
  Walk(cc, {0, 0, 0});
  cc.detectCollisions = false;
  for (int i = 0; i < 5; ++i) {
    // The moves end at z 1, 2, 3, 4 and 5, so the runner stands inside the wall once and inside
    // the gate once, and still nothing may be logged.
    cc.Move({0, 0, 1});
    EXPECT_FALSE(cc.isGrounded());
    Step();
  }
  EXPECT_NEAR(cc.transform().position().z, 5, 1e-5f);
  EXPECT_TRUE(log.empty());
}

// No PhysicsWorld is created here, so there is nothing to collide with or to stand on.
TEST(ControllersWithoutPhysics, MoveByTheWholeDisplacement) {
  World world;
  GameObject& o = world.CreateObject("runner");
  auto& cc = o.AddComponent<CharacterController>();
  cc.Move({1, -2, 3});
  EXPECT_EQ(o.transform().position(), Vec3(1, -2, 3));
  EXPECT_FALSE(cc.isGrounded());
}

}  // namespace
}  // namespace sr::testing
