/*
 * Checks which colliders and bodies take part in the physics as components are added, switched
 * off, resized or destroyed. The tests change an object and then look at the result from outside,
 * by casting a ray straight down, by reading the collider's attached body or through the contact
 * log. Where a query comes straight after a change, with no step between, the change itself must
 * already count.
 */
#include "physics_fixture.h"

namespace sr::testing {
namespace {

using Membership = PhysicsTest;

bool Hits(PhysicsWorld& physics, Vec3 from, const char* name) {
  RaycastHit hit;
  // The order matters: hit is read only after the ray has found something. The nearest collider
  // must be the named one, so anything above it also gives false.
  return physics.Raycast(from, {0, -1, 0}, 20, ~0u, &hit) &&
         hit.collider->gameObject().name() == name;
}

TEST_F(Membership, BodyAddedLaterTakesItsCollidersAndGivesThemBack) {
  GameObject& crate = Object("crate", {0, 5, 0});
  BoxCollider& box = Box(crate, {1, 1, 1});
  // Without a body the collider is on its own and static.
  EXPECT_EQ(box.attachedRigidbody(), nullptr);
  Rigidbody& body = Body(crate, false);
  EXPECT_EQ(box.attachedRigidbody(), &body);
  Step(30);
  const float fallen = crate.transform().position().y;
  EXPECT_LT(fallen, 4.0f);
  body.SetEnabled(false);
  EXPECT_EQ(box.attachedRigidbody(), nullptr);
  Step(30);
  // Compared exactly: a static collider must not move at all in 30 steps.
  EXPECT_EQ(crate.transform().position().y, fallen) << "static again";
  EXPECT_TRUE(Hits(physics, {0, 10, 0}, "crate"));
}

TEST_F(Membership, SwitchingOffAParentBodyTakesItsChildCollidersOut) {
  GameObject& cart = Object("cart", {0, 2, 0});
  Rigidbody& body = Body(cart, true);
  GameObject& seat = Object("seat", {0, 2, 0}, &cart.transform());
  // The box sits on the child but belongs to the parent's body, so switching the parent must take
  // it along.
  BoxCollider& box = Box(seat, {1, 1, 1});
  EXPECT_TRUE(Hits(physics, {0, 10, 0}, "seat"));
  cart.SetActive(false);
  EXPECT_FALSE(Hits(physics, {0, 10, 0}, "seat"));
  cart.SetActive(true);
  EXPECT_TRUE(Hits(physics, {0, 10, 0}, "seat"));
  EXPECT_EQ(box.attachedRigidbody(), &body);
  world.DestroyImmediate(cart);
  EXPECT_FALSE(Hits(physics, {0, 10, 0}, "seat"));
  // Stepping on would expose anything the destroyed pair left in the simulation.
  Step(2);
}

TEST_F(Membership, ShapeSettingsChangedAfterAddingCountFromTheNextQuery) {
  GameObject& slab = Object("slab", {0, 0, 0});
  BoxCollider& box = Box(slab, {1, 1, 1});
  box.size = {1, 6, 1};  // top now at 3
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 10, 0}, {0, -1, 0}, 20, ~0u, &hit));
  // Half of the height 6 above the centre at 0, seen without a step.
  EXPECT_NEAR(hit.point.y, 3, 1e-3f);
  Step();
  box.center = {0, 1, 0};
  Step();
  ASSERT_TRUE(physics.Raycast({0, 10, 0}, {0, -1, 0}, 20, ~0u, &hit));
  // The centre moved up by 1, so the top is at 1 + 3 = 4.
  EXPECT_NEAR(hit.point.y, 4, 1e-3f);
  slab.transform().SetLocalScale({1, 2, 1});
  Step();
  ASSERT_TRUE(physics.Raycast({0, 10, 0}, {0, -1, 0}, 20, ~0u, &hit));
  // The scale applies to the offset as well as to the size: (1 + 3) * 2 = 8, still below the ray's
  // start at 10.
  EXPECT_NEAR(hit.point.y, 8, 1e-3f) << "scaled with its object";
}

TEST_F(Membership, KinematicBodyGettingItsFirstSolidAfterAStepMeetsTriggers) {
  GameObject& runner = Object("runner", {0, 0, 0});
  Rigidbody& body = Body(runner, true);
  runner.AddComponent<ContactLog>(log);
  Gate("gate", {0, 0, 3});
  // Runs a step while the body has no collider, so the box below is added to a body that is
  // already being simulated.
  Step();
  Box(runner, {1, 1, 1});
  body.MovePosition({0, 0, 3});
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"gate < runner", "runner < gate"}));
  EXPECT_TRUE(Hits(physics, {0, 10, 3}, "runner"));
}

TEST_F(Membership, BoxesOfOneSizeStayApartWhenOneIsResized) {
  GameObject& left = Object("left", {-2, 0, 0});
  GameObject& right = Object("right", {2, 0, 0});
  Box(left, {1, 1, 1});
  BoxCollider& grown = Box(right, {1, 1, 1});
  // The two boxes began with equal sizes, so this would show if resizing one also changed the
  // other.
  grown.size = {1, 6, 1};
  Step();
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({2, 10, 0}, {0, -1, 0}, 20, ~0u, &hit));
  EXPECT_NEAR(hit.point.y, 3, 1e-3f);
  ASSERT_TRUE(physics.Raycast({-2, 10, 0}, {0, -1, 0}, 20, ~0u, &hit));
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f) << "the other box keeps its size";
  // A new box of the size the right one grew to must get its full height too.
  Box(Object("third", {0, 0, 4}), {1, 6, 1});
  ASSERT_TRUE(physics.Raycast({0, 10, 4}, {0, -1, 0}, 20, ~0u, &hit));
  EXPECT_NEAR(hit.point.y, 3, 1e-3f);
}

TEST_F(Membership, TriggerFlagTurnedOnLetsRaysAndBodiesThrough) {
  GameObject& floor = Object("floor", {0, 0, 0});
  BoxCollider& box = Box(floor, {10, 1, 10});
  GameObject& ball = Object("ball", {0, 2, 0});
  Body(ball, false);
  Sphere(ball, 0.5f);
  Step(60);
  // The floor's top is at 0.5 and the ball's radius is 0.5, so it rests with its centre at 1.
  EXPECT_NEAR(ball.transform().position().y, 1, 0.05f);
  box.isTrigger = true;
  Step(60);
  EXPECT_LT(ball.transform().position().y, 0.0f);
  // Cast at x = 3, away from the ball but still over the floor, so only the floor could stop it.
  EXPECT_FALSE(physics.Raycast({3, 10, 0}, {0, -1, 0}, 20, ~0u));
}

TEST_F(Membership, TwoTriggersMeetWhenOneMoves) {
  Gate("gate", {0, 0, 3});
  GameObject& runner = Object("runner", {0, 0, 0});
  Rigidbody& body = Body(runner, true);
  // A trigger on a kinematic body against another trigger: neither side is solid, and the meeting
  // must still be logged for both.
  Sphere(runner, 0.5f, true);
  runner.AddComponent<ContactLog>(log);
  body.MovePosition({0, 0, 3});
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"gate < runner", "runner < gate"}));
}

}  // namespace
}  // namespace sr::testing
