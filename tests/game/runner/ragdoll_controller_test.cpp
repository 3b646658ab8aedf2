/*
 * Switches a rigged figure between animated and limp, and checks its bodies, colliders, joints and
 * response to pushes. The fixture stands a character on a ground slab and leaves its ragdoll
 * inert. Tests make it limp with SetRagdoll, let physics run, and then read velocities and
 * positions from the bodies the controller has gathered. Going limp cannot be fully undone,
 * because the animator is destroyed on the way.
 */
#include "game/runner/ragdoll_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/anim/figure.h"
#include "platform/anim/ragdoll_rig.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/testing/test_world.h"

namespace sr {
namespace {

// A character standing on the ground: its own collider on the character object, and under
// it the model, a rigged figure with its animator and ragdoll controller.
class RagdollTest : public ::testing::Test {
 protected:
  RagdollTest() {
    GameObject& ground = tw->CreateObject("Ground");
    // The slab is one unit thick, so a centre at -0.5 puts its upper face at y 0, the height the
    // later checks measure against.
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {40, 1, 40};
    GameObject& character = tw->CreateObject("Character");
    BoxCollider& box = character.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.center = {0, 1, 0};
    own = &box;
    GameObject& model = tw->CreateObject("Model", &character.transform());
    // The figure's parts have to exist before the rig is added to them, and the controller comes
    // last so that it has bodies and colliders to gather.
    BuildFigure(model, FigureStyle{.meshes = false});
    AddRagdollRig(model);
    animator = &model.AddComponent<Animator>();
    ragdoll = &model.AddComponent<RagdollController>();
    tw.Step();
  }

  // The result of the search is dereferenced directly, so the name must be that of an existing
  // part.
  Transform& Part(const char* name) { return *ragdoll->transform().FindDescendant(name); }

  // An empty list would count as all kinematic, and likewise as having no collider on. The first
  // test therefore also checks that both lists are filled.
  bool AllKinematic() const {
    for (const auto& body : ragdoll->rigidbodies)
      if (!body->isKinematic || body->useGravity) return false;
    return true;
  }
  bool AnyColliderOn() const {
    for (const auto& collider : ragdoll->colliders)
      if (collider->enabled()) return true;
    return false;
  }

  TestWorld tw;
  Collider* own = nullptr;
  Animator* animator = nullptr;
  RagdollController* ragdoll = nullptr;
};

TEST_F(RagdollTest, StartsInertWithTheCharactersOwnColliderOn) {
  EXPECT_EQ(ragdoll->rigidbodies.size(), 11u) << "hips, spine, head, four arm and four leg parts";
  EXPECT_FALSE(ragdoll->colliders.empty());
  EXPECT_EQ(ragdoll->animator.get(), animator);
  EXPECT_EQ(ragdoll->parentCollider.get(), own);
  EXPECT_FALSE(ragdoll->ragdollActive);
  EXPECT_TRUE(AllKinematic());
  EXPECT_FALSE(AnyColliderOn());
  EXPECT_TRUE(own->enabled());
}

TEST_F(RagdollTest, GoingLimpThenInertAgainLeavesTheAnimatorGone) {
  ragdoll->SetRagdoll(true);
  EXPECT_TRUE(ragdoll->ragdollActive);
  EXPECT_FALSE(own->enabled());
  // A frame is run before looking, which gives the animator's removal and the forward push time to
  // take effect.
  tw.Step();
  EXPECT_FALSE(ragdoll->animator) << "destroyed, not disabled";
  EXPECT_EQ(ragdoll->gameObject().GetComponent<Animator>(), nullptr);
  for (const auto& body : ragdoll->rigidbodies) {
    EXPECT_FALSE(body->isKinematic);
    EXPECT_TRUE(body->useGravity);
    EXPECT_FLOAT_EQ(body->maxDepenetrationVelocity, 10);
  }
  EXPECT_GT(ragdoll->rigidbodies.front()->velocity().z, 0.5f) << "pushed forward";
  ragdoll->SetRagdoll(false);
  EXPECT_FALSE(ragdoll->ragdollActive);
  EXPECT_TRUE(AllKinematic());
  EXPECT_FALSE(AnyColliderOn());
  EXPECT_TRUE(own->enabled());
  tw.Step();
  // Even after another frame no animator has come back, so returning to inert restores the bodies
  // and colliders only.
  EXPECT_EQ(ragdoll->gameObject().GetComponent<Animator>(), nullptr);
  EXPECT_EQ(tw.TraceOf("ragdoll").size(), 2u);
}

// The turn of a limb about its hinge (x) relative to the part above it, degrees.
float Bend(const Transform& limb) {
  // The parent's rotation is taken out first, so that the limb's own bend is left however the
  // whole body lies.
  Quat q = glm::inverse(limb.parent()->rotation()) * limb.rotation();
  if (q.w < 0) q = -q;  // the same turn, the short way round
  // For a turn about x alone, x and w are the sine and cosine of half the angle: 90 degrees gives
  // 0.707 for both, and twice 45 is 90. Without the sign change above, a turn of -10 degrees could
  // be read as 350.
  return glm::degrees(2 * std::atan2(q.x, q.w));
}

TEST_F(RagdollTest, ALimpFigureFallsToTheGroundInOnePiece) {
  ragdoll->SetRagdoll(true);
  // Three seconds of falling, with the joints checked on each frame, so a limb that folds the
  // wrong way and swings back is still caught.
  for (int frame = 0; frame < 180; ++frame) {
    tw.Step();
    // Knees fold backward only, elbows forward only (a few degrees of give at the stops).
    for (const char* knee : {"LowerLegL", "LowerLegR"}) {
      // The knee's range is -5 to 140 degrees and the elbow's is its mirror image, -140 to 5. Both
      // are widened by 6 degrees for the give.
      ASSERT_GT(Bend(Part(knee)), -5 - 6.0f) << knee << " frame " << frame;
      ASSERT_LT(Bend(Part(knee)), 140 + 6.0f) << knee << " frame " << frame;
    }
    for (const char* elbow : {"LowerArmL", "LowerArmR"}) {
      ASSERT_GT(Bend(Part(elbow)), -140 - 6.0f) << elbow << " frame " << frame;
      ASSERT_LT(Bend(Part(elbow)), 5 + 6.0f) << elbow << " frame " << frame;
    }
  }
  const Vec3 hips = Part("Hips").position();
  EXPECT_LT(hips.y, 0.4f) << "lying down";
  EXPECT_GT(hips.y, -0.05f) << "on the ground, not through it";
  // Every part stays where its joint holds it: next to the part above it.
  for (const char* name : {"Spine", "Head", "UpperArmL", "LowerArmR", "UpperLegR", "LowerLegL"}) {
    const Transform& part = Part(name);
    const PhysicsJoint* joint = part.gameObject().GetComponent<PhysicsJoint>();
    ASSERT_NE(joint, nullptr) << name;
    EXPECT_TRUE(joint->holding()) << name;
    const Transform& above = joint->connectedBody->transform();
    // The anchor is given in the space of the body above, so it is turned and moved into world
    // space before it is compared with the part's position.
    const Vec3 held = above.position() + above.rotation() * joint->connectedAnchor;
    EXPECT_LT(glm::length(part.position() - held), 0.05f) << name;
    EXPECT_GT(part.position().y, -0.05f) << name;
  }
}

TEST_F(RagdollTest, APushFromFarAwayMovesNothing) {
  ragdoll->SetRagdoll(true);
  tw.StepSeconds(3);
  std::vector<Vec3> before;
  // Velocities are compared with these and not with zero, because the figure may still be moving a
  // little after three seconds.
  for (const auto& body : ragdoll->rigidbodies) before.push_back(body->velocity());
  ragdoll->AddForceFrom(Part("Hips").position() + Vec3(0, 0, 30));
  tw->Frame(20'000'000);  // one physics step
  float change = 0;
  for (std::size_t i = 0; i < before.size(); ++i)
    change = std::max(change, glm::length(ragdoll->rigidbodies[i]->velocity() - before[i]));
  EXPECT_LT(change, 0.2f);
  // This push starts two units away on the +z side, so a body driven away from it gains speed
  // towards -z.
  ragdoll->AddForceFrom(Part("Hips").position() + Vec3(0, 0, 2));
  tw->Frame(20'000'000);
  EXPECT_LT(ragdoll->rigidbodies.front()->velocity().z, -0.5f) << "a push from close by does";
}

TEST_F(RagdollTest, APushTowardsADirectionMovesEveryBody) {
  ragdoll->SetRagdoll(true);
  // Two seconds let the fall die down, so that the sideways speed read after one physics step
  // comes from the push.
  tw.StepSeconds(2);
  ragdoll->AddForceTowards({20, 0, 0});
  tw->Frame(20'000'000);
  for (const auto& body : ragdoll->rigidbodies)
    EXPECT_GT(body->velocity().x, 1) << body->gameObject().name();
}

}  // namespace
}  // namespace sr
