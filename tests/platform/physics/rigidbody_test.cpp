/*
 * Tests how bodies move: falling, resting, being pushed, held or placed, and how the result
 * reaches the transforms. The tests build a small scene through the fixture, run a known number of
 * steps of 1/60 s and compare positions and velocities with values worked out by hand. Forces and
 * MovePosition are requests that take effect in a step, so a Step comes between asking and
 * checking. The last two tests use a bare World, to cover components with no physics and physics
 * that comes and goes.
 */
#include <ostream>
#include <vector>

#include "physics_fixture.h"

namespace sr::testing {
namespace {

using Bodies = PhysicsTest;

TEST_F(Bodies, FallUnderGravityAndLandOnTheGround) {
  Ground("ground", {0, 0, 0}, {10, 1, 10});
  GameObject& ball = Object("ball", {0, 5, 0});
  Rigidbody& body = Body(ball, false);
  Sphere(ball, 0.5f);
  Step(30);  // half a second: about 1.2 down
  const float fallen = 5 - ball.transform().position().y;
  // Half of 9.81 times 0.5 squared is 1.23; the tolerance leaves room for the error of moving in
  // 30 separate steps.
  EXPECT_NEAR(fallen, 0.5f * 9.81f * 0.25f, 0.1f);
  EXPECT_NEAR(body.velocity().y, -9.81f * 0.5f, 0.2f);
  // Falling 4.5 to the resting height takes just under a second, so two more seconds leave time to
  // land and settle. The ball's centre then sits its radius above the ground.
  Step(120);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f) << "rests on the ground";
  EXPECT_NEAR(body.position().y, ball.transform().position().y, 1e-5f);
}

TEST_F(Bodies, WithoutGravityOrKinematicTheyStay) {
  GameObject& floating = Object("floating", {0, 5, 0});
  Body(floating, false, false);
  Sphere(floating, 0.5f);
  GameObject& held = Object("held", {3, 5, 0});
  Rigidbody& heldBody = Body(held, true, true);
  Sphere(held, 0.5f);
  // A dynamic body would fly off under this impulse; a kinematic one must ignore it, along with
  // its gravity flag.
  heldBody.AddForce({0, 1000, 0}, ForceMode::Impulse);
  Step(30);
  EXPECT_EQ(floating.transform().position(), Vec3(0, 5, 0));
  EXPECT_EQ(held.transform().position(), Vec3(3, 5, 0));
}

TEST_F(Bodies, FlagsChangedAtRunTimeTakeEffectAtTheNextStep) {
  GameObject& plate = Object("plate", {0, 5, 0});
  Rigidbody& body = Body(plate, true, false);
  BoxCollider& box = Box(plate, {1, 0.1f, 1});
  Step(5);
  // Thrown: dynamic, falling, a trigger that passes through the ground.
  Ground("ground", {0, 0, 0}, {10, 1, 10}, 4);
  // The fields are plain values changed between steps, after five steps with the old ones, so the
  // next step has to notice them and not rely on what was set when the body was made.
  body.isKinematic = false;
  body.useGravity = true;
  box.isTrigger = true;
  body.AddForce({0, 0, 60}, ForceMode::Force);
  Step(60);
  // One second of falling covers about 4.9, from 5 to near 0. Had the plate stayed solid it would
  // rest at 4.05 on the ground's top, so 3 tells the two apart.
  EXPECT_LT(plate.transform().position().y, 3.0f) << "fell through the ground as a trigger";
  // A force of 60 for one step of 1/60 s gives a body of mass 1 a speed of 1, which the other 59
  // steps leave alone.
  EXPECT_NEAR(body.velocity().z, 1.0f, 1e-3f);
}

TEST_F(Bodies, FallingCrowdBodiesLandOnTheGroundThroughEachOtherAndEverythingThatMoves) {
  Ground("ground", {0, 0, 0}, {10, 1, 10});
  // A moving body in the way, and a heap of plates falling onto the ground through it.
  GameObject& crate = Object("crate", {0, 1, 0});
  Body(crate, true);
  Box(crate, {3, 0.4f, 3});
  std::vector<GameObject*> plates;
  for (int i = 0; i < 4; ++i) {
    // Plates 0.1 thick start 0.05 apart, so they already overlap. Bodies that met each other would
    // be forced apart or pile up at 0.05, 0.15 and so on; those stopped by the crate would rest at
    // 1.25.
    GameObject& plate = Object("plate", {0, 2 + 0.05f * static_cast<float>(i), 0});
    Body(plate, false).crowd = true;
    Box(plate, {1, 0.1f, 1});
    plates.push_back(&plate);
  }
  Step(90);
  for (const GameObject* plate : plates)
    EXPECT_NEAR(plate->transform().position().y, 0.05f, 0.03f) << "every one on the ground";
}

// One push and the velocity it should leave; the unit of the push depends on the mode.
struct ForceCase {
  std::string name;
  ForceMode mode;
  float mass;
  Vec3 push;
  Vec3 velocity;  // after one step of 1/60 s
};
std::ostream& operator<<(std::ostream& os, const ForceCase& c) {
  return os << c.name;
}

class Forces : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(Forces, ChangeTheVelocityByMode) {
  const ForceCase& c = GetParam();
  GameObject& o = Object("o", {0, 0, 0});
  // Gravity is off so that the push is the only thing that changes the velocity.
  Rigidbody& body = Body(o, false, false);
  body.mass = c.mass;
  Sphere(o, 0.5f);
  body.AddForce(c.push, c.mode);
  Step();
  EXPECT_NEAR(glm::length(body.velocity() - c.velocity), 0, 1e-4f) << c.name;
  // The push is used up by the first step; a second step must keep the velocity without adding to
  // it.
  Step();
  EXPECT_NEAR(glm::length(body.velocity() - c.velocity), 0, 1e-4f) << c.name << ": once only";
}

// Force is divided by mass and multiplied by the step: 120 / 2 / 60 = 1. Acceleration leaves out
// the mass: 60 / 60 = 1. Impulse leaves out the step: 8 / 4 = 2. Velocity change is taken as it
// is: 3.
INSTANTIATE_TEST_SUITE_P(
    Modes, Forces,
    ::testing::ValuesIn(std::vector<ForceCase>{
        {"force_over_a_step", ForceMode::Force, 2, {120, 0, 0}, {1, 0, 0}},
        {"acceleration_ignores_mass", ForceMode::Acceleration, 2, {0, 60, 0}, {0, 1, 0}},
        {"impulse", ForceMode::Impulse, 4, {0, 0, 8}, {0, 0, 2}},
        {"velocity_change_ignores_mass", ForceMode::VelocityChange, 4, {0, 0, 3}, {0, 0, 3}},
    }),
    [](const auto& info) { return info.param.name; });

TEST_F(Bodies, ExplosionPushesAwayWeakerFurtherOutAndNotBeyondItsRadius) {
  const auto body = [&](const std::string& name, Vec3 at) -> Rigidbody& {
    GameObject& o = Object(name, at);
    Rigidbody& b = Body(o, false, false);
    Sphere(o, 0.2f);
    return b;
  };
  Rigidbody& near = body("near", {2, 0, 0});
  Rigidbody& far = body("far", {0, 0, -8});
  Rigidbody& outside = body("outside", {0, 0, 11});
  for (Rigidbody* b : {&near, &far, &outside})
    b->AddExplosionForce(10, {0, 0, 0}, 10, 0, ForceMode::Impulse);
  Step();
  // The strength falls off linearly with distance to the body's centre: 10 * (1 - 2 / 10) = 8.
  // Measured to the ball's surface at 1.8 it would be 8.2.
  EXPECT_NEAR(near.velocity().x, 10 * 0.8f, 1e-3f);
  EXPECT_NEAR(far.velocity().z, -10 * 0.2f, 1e-3f);
  EXPECT_EQ(outside.velocity(), Vec3(0));
}

TEST_F(Bodies, ExplosionUpwardsModifierLifts) {
  GameObject& o = Object("o", {3, 0, 0});
  Rigidbody& b = Body(o, false, false);
  Sphere(o, 0.2f);
  b.AddExplosionForce(10, {0, 0, 0}, 10, 0.8f, ForceMode::Impulse);
  Step();
  EXPECT_GT(b.velocity().y, 0.5f);
  EXPECT_GT(b.velocity().x, 0.0f);
  // The modifier turns the push upwards but does not strengthen it: the speed is still 10 * (1 - 3
  // / 10) = 7, with the distance taken from the real centre.
  EXPECT_NEAR(glm::length(b.velocity()), 10 * 0.7f, 1e-3f);
}

TEST_F(Bodies, KinematicMovePositionTravelsAndPushesDynamicBodies) {
  Ground("ground", {0, 0, 0}, {40, 1, 40});
  GameObject& crate = Object("crate", {0, 0.5f, 3});
  Body(crate, false);
  Box(crate, {1, 1, 1});
  GameObject& pusher = Object("pusher", {0, 0.5f, 0});
  Rigidbody& body = Body(pusher, true);
  Box(pusher, {2, 1, 1});
  Step(10);
  for (int i = 1; i <= 60; ++i) {
    // The target is absolute and renewed before each step, 0.1 further on. The pusher reaches the
    // crate at z = 2, where its front face meets the crate's near face at 2.5.
    body.MovePosition({0, 0.5f, 0.1f * i});
    Step();
  }
  EXPECT_NEAR(pusher.transform().position().z, 6.0f, 1e-5f);
  EXPECT_NEAR(body.position().z, 6.0f, 1e-5f);
  // 6.5 is the pusher's front face at the end, so the crate's centre must lie beyond it.
  EXPECT_GT(crate.transform().position().z, 6.5f) << "pushed ahead of the pusher";
}

TEST_F(Bodies, KinematicMovedByItsTransformFollows) {
  GameObject& plate = Object("plate", {0, 0, 0});
  Rigidbody& body = Body(plate, true);
  Box(plate, {1, 0.1f, 1});
  Step();
  plate.transform().SetPosition({1, 2, 3});
  Step();
  EXPECT_EQ(body.position(), Vec3(1, 2, 3));
  EXPECT_EQ(body.velocity(), Vec3(0)) << "placed, not thrown";
}

// Each pair is a free box sunk 0.5 into a kinematic one on its right, so the free box can only be
// pushed out to the left. The pairs stand 20 apart and do not affect each other.
TEST_F(Bodies, DepenetrationSpeedIsCapped) {
  const auto pair = [&](float x, float cap) {
    GameObject& a = Object("a", {x, 0, 0});
    Rigidbody& body = Body(a, false, false);
    body.maxDepenetrationVelocity = cap;
    Box(a, {1, 1, 1});
    GameObject& b = Object("b", {x + 0.5f, 0, 0});
    Body(b, true);
    Box(b, {1, 1, 1});
    return &a;
  };
  GameObject* capped = pair(0, 1);
  GameObject* free = pair(20, 1e32f);
  Step();
  // A cap of 1 allows at most 1/60 of a unit in one step; the pair with a practically unlimited
  // cap must move more than 0.1.
  EXPECT_LE(-capped->transform().position().x, 1 * kStep + 1e-4f);
  EXPECT_GT(20 - free->transform().position().x, 0.1f);
}

// Both bodies fall alike from the same height. If the child were written first, the parent's own
// move would then carry it down a second time and the heights would differ.
TEST_F(Bodies, ChildBodyWritesBackAfterItsParent) {
  GameObject& parent = Object("parent", {0, 10, 0});
  Body(parent, false);
  Sphere(parent, 0.5f);
  GameObject& child = Object("child", {5, 10, 0}, &parent.transform());
  Body(child, false);
  Sphere(child, 0.5f);
  Step(30);
  EXPECT_NEAR(parent.transform().position().y, child.transform().position().y, 1e-4f);
  EXPECT_NEAR(child.transform().position().x, 5, 1e-4f);
}

// Without a PhysicsWorld the calls must be harmless and leave nothing moved, while the link from
// collider to body still works because it does not depend on physics running.
TEST(BodiesWithoutPhysics, DoNothing) {
  World world;
  GameObject& o = world.CreateObject("o");
  auto& body = o.AddComponent<Rigidbody>();
  auto& box = o.AddComponent<BoxCollider>();
  body.AddForce({0, 10, 0}, ForceMode::Impulse);
  body.MovePosition({1, 1, 1});
  world.Frame(16'666'667);
  EXPECT_EQ(o.transform().position(), Vec3(0));
  EXPECT_EQ(body.velocity(), Vec3(0));
  EXPECT_EQ(box.attachedRigidbody(), &body);
}

TEST(PhysicsLifetime, PicksUpComponentsMadeBeforeItAndReleasesThemWhenGone) {
  World world;
  GameObject& ball = world.CreateObject("ball");
  ball.transform().SetPosition({0, 5, 0});
  ball.AddComponent<Rigidbody>();
  ball.AddComponent<SphereCollider>();
  {
    // Made after the components, so it has to find those already in the world. The end of the
    // block destroys it while the ball lives on.
    PhysicsWorld physics(world);
    world.Frame(20'000'000);
    EXPECT_LT(ball.transform().position().y, 5.0f);
  }
  EXPECT_EQ(world.Service<PhysicsWorld>(), nullptr);
  const Vec3 left = ball.transform().position();
  world.Frame(20'000'000);
  EXPECT_EQ(ball.transform().position(), left);
  // The components go after the physics they were registered with, so their removal must not reach
  // back into it.
  world.DestroyImmediate(ball);
}

}  // namespace
}  // namespace sr::testing
