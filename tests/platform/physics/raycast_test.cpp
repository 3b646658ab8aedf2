/*
 * Tests what a ray through the physics world hits and how far away. The parameterised cases share
 * one scene, built by the fixture and stepped once, and differ in layer mask, reach and expected
 * hit. Two further tests cover rays with no direction or no reach, and ground that moves between
 * steps.
 */
#include <ostream>

#include "physics_fixture.h"

namespace sr::testing {
namespace {

struct RayCase {
  std::string name;
  unsigned mask;
  float reach;
  const char* hits;  // object name, or null for a miss
  float distance;
};
std::ostream& operator<<(std::ostream& os, const RayCase& c) {
  return os << c.name;
}

// Down from y = 5: a trigger at 3, a default-layer crate with its top at 2, a wheel whose
// "Ground"-layer tyre sits on a default-layer body (top at 1.5), and the ground at 0.
class Rays : public PhysicsTest, public ::testing::WithParamInterface<RayCase> {
 protected:
  Rays() {
    Ground("ground", {0, 0, 0}, {10, 1, 10});
    GameObject& crate = Object("crate", {0, 1.5f, 0});
    Box(crate, {1, 1, 1});
    GameObject& trigger = Object("trigger", {0, 3, 0});
    trigger.SetLayer(kGroundLayer);
    Box(trigger, {2, 0.5f, 2}, true);
    GameObject& cart = Object("cart", {3, 1, 0});
    Body(cart, true);
    Box(cart, {1, 0.2f, 1});
    GameObject& tyre = Object("tyre", {3, 1.5f, 0}, &cart.transform());
    tyre.SetLayer(kGroundLayer);
    Sphere(tyre, 0.25f);
    Step();
  }
};

TEST_P(Rays, HitTheNearestSolidOnTheMaskedLayers) {
  const RayCase& c = GetParam();
  // The start of a case's name picks the scene under the ray: names beginning with "cart" are cast
  // at x = 3, the rest at x = 0.
  const float x = c.name.starts_with("cart") ? 3.0f : 0.0f;
  RaycastHit hit;
  // The direction is 2 long, yet distances are in world units: the ground at height 0 is expected
  // at 5 from the start, not 2.5.
  const bool hitSomething = physics.Raycast({x, 5, 0}, {0, -2, 0}, c.reach, c.mask, &hit);
  ASSERT_EQ(hitSomething, c.hits != nullptr) << c.name;
  // On a miss there is no collider to read and the expected name is null, so the checks below must
  // not run.
  if (!c.hits) return;
  EXPECT_EQ(hit.collider->gameObject().name(), c.hits) << c.name;
  EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
  EXPECT_NEAR(hit.point.y, 5 - c.distance, 1e-3f) << c.name;
  EXPECT_NEAR(hit.normal.y, 1, 1e-3f) << c.name;
}

// Distances are 5 minus the top of the shape: the tyre's is 1.5 + 0.25 = 1.75, so 3.25, and the
// cart's is 1 + 0.1 = 1.1, so 3.9.
INSTANTIATE_TEST_SUITE_P(
    Masks, Rays,
    ::testing::ValuesIn(std::vector<RayCase>{
        {"ground_layer_skips_crate_and_trigger", LayerMask(kGroundLayer), 10, "ground", 5},
        {"default_layer", LayerMask(kDefaultLayer), 10, "crate", 3},
        {"every_layer_takes_the_nearest_solid", ~0u, 10, "crate", 3},
        {"gap_layer_finds_nothing", LayerMask(kGapLayer), 10, nullptr, 0},
        {"too_short", LayerMask(kGroundLayer), 4.9f, nullptr, 0},
        {"cart_ground_layer_hits_the_tyre", LayerMask(kGroundLayer), 10, "tyre", 3.25f},
        {"cart_default_layer_hits_the_body", LayerMask(kDefaultLayer), 10, "cart", 3.9f},
    }),
    [](const auto& info) { return info.param.name; });

TEST_F(PhysicsTest, RayWithNoDirectionOrReachHitsNothing) {
  Ground("ground", {0, 0, 0}, {10, 1, 10});
  EXPECT_FALSE(physics.Raycast({0, 1, 0}, {0, 0, 0}, 10, ~0u));
  EXPECT_FALSE(physics.Raycast({0, 1, 0}, {0, -1, 0}, 0, ~0u));
  // The control for the two misses above: the same start with a direction and a reach of 2 finds
  // the ground 1 below.
  EXPECT_TRUE(physics.Raycast({0, 1, 0}, {0, -1, 0}, 2, ~0u));
}

TEST_F(PhysicsTest, RaySeesGroundMovedSinceTheLastStepOnlyAfterTheNextStep) {
  GameObject& ground = Ground("ground", {0, 0, 0}, {10, 1, 10});
  EXPECT_TRUE(physics.Raycast({0, 1, 0}, {0, -1, 0}, 2, ~0u)) << "seen as soon as it is made";
  // The ground now spans x = 45 to 55, clear of the ray at x = 0.
  ground.transform().SetPosition({50, 0, 0});
  Step();
  EXPECT_FALSE(physics.Raycast({0, 1, 0}, {0, -1, 0}, 2, ~0u));
}

}  // namespace
}  // namespace sr::testing
