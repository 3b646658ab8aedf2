/*
 * Joins a dynamic body, the bob, to a kinematic post by a ball, hinge or cone joint and checks how
 * it moves. Most tests get the pair from Pendulum, which leaves it in `post` and `bob`, and then
 * run frames of one physics step each, measuring during or after them. Others switch off or
 * destroy a body, a joint or the physics world itself and check through holding() that the joint
 * lets go.
 */
#include <cmath>
#include <memory>
#include <ostream>

#include "physics_fixture.h"

namespace sr::testing {
namespace {

class Joints : public PhysicsTest {
 protected:
  // A kinematic post at `at` and a dynamic bob one unit below it, joined at the post.
  template <class J>
  J& Pendulum(Vec3 at = {0, 5, 0}, bool gravity = true) {
    GameObject& postObject = Object("post", at);
    post = &Body(postObject, true);
    Box(postObject, Vec3(0.2f));
    GameObject& bobObject = Object("bob", at - Vec3(0, 1, 0));
    bob = &Body(bobObject, false, gravity);
    Box(bobObject, Vec3(0.3f));
    J& joint = bobObject.AddComponent<J>();
    // In the bob's own space: (0, 4, 0) + (0, 1, 0) puts the anchor on the post's centre at (0, 5,
    // 0). Gap uses the same offset, so the two must change together.
    joint.anchor = {0, 1, 0};
    joint.Connect(*post);
    return joint;
  }

  // How far the bob's end of the joint has come away from the post.
  float Gap() const {
    return glm::length(bob->transform().TransformPoint({0, 1, 0}) - post->transform().position());
  }

  // Each Pendulum call overwrites both, so a test that builds several keeps its own copies. They
  // dangle once their object is destroyed.
  Rigidbody* post = nullptr;
  Rigidbody* bob = nullptr;
};

TEST_F(Joints, AJointedPairHangsTogetherUnderGravity) {
  Pendulum<BallJoint>();
  bob->AddForce({1.5f, 0, 1}, ForceMode::VelocityChange);
  float widest = 0, highest = 0;
  for (int i = 0; i < 180; ++i) {
    Step();
    widest = std::max(widest, Gap());
    highest = std::max(highest, bob->transform().position().y);
  }
  EXPECT_LT(widest, 0.05f);
  // 1.8 units per second lift it at most v^2 / 2g = 0.17 units.
  EXPECT_LT(highest, 4.2f) << "swings below the post";
}

TEST_F(Joints, AChainHangsLinkByLink) {
  Pendulum<BallJoint>();
  GameObject& second = Object("second", {0, 3, 0});
  Rigidbody& link = Body(second, false);
  Box(second, Vec3(0.3f));
  BallJoint& joint = second.AddComponent<BallJoint>();
  joint.anchor = {0, 1, 0};
  joint.Connect(*bob);
  link.AddForce({0, 0, 5}, ForceMode::VelocityChange);
  Step(180);
  EXPECT_LT(Gap(), 0.05f);
  EXPECT_LT(glm::length(second.transform().TransformPoint({0, 1, 0}) - bob->position()), 0.05f);
  EXPECT_NEAR(second.transform().position().y, 3, 0.15f);
}

TEST_F(Joints, JointedBodiesDoNotPushEachOtherApart) {
  GameObject& a = Object("a", {0, 0, 0});
  Rigidbody& first = Body(a, false, false);
  Box(a, Vec3(1));
  // The unit boxes overlap by 0.7 from the start. Were the joined pair allowed to collide, the
  // contact would drive them apart; with gravity off nothing else moves them.
  GameObject& b = Object("b", {0.3f, 0, 0});
  Body(b, false, false);
  Box(b, Vec3(1));
  b.AddComponent<BallJoint>().Connect(first);
  Step(30);
  EXPECT_NEAR(a.transform().position().x, 0, 1e-3f);
  EXPECT_NEAR(b.transform().position().x, 0.3f, 1e-3f);
}

struct HingeCase {
  std::string name;
  Vec3 push;      // velocity given to the bob, world units per second
  float reached;  // the limit it must stop at, degrees
};
std::ostream& operator<<(std::ostream& os, const HingeCase& c) {
  return os << c.name;
}

// Joints is already a gtest Test, so only the parameter half is added; TestWithParam would bring a
// second Test base.
class HingeLimits : public Joints, public ::testing::WithParamInterface<HingeCase> {};

// The bob's turn about x relative to the post, degrees.
float TurnAboutX(const Transform& t) {
  // A turn by t about x alone is the quaternion x = sin(t/2), w = cos(t/2), so 60 degrees has x =
  // 0.5, w = 0.866 and atan2 gives back 30, doubled to 60. It is relative to the post only because
  // the post stands unturned.
  const Quat q = t.rotation();
  return glm::degrees(2 * std::atan2(q.x, q.w));
}

TEST_P(HingeLimits, StopTheTurnAtTheLimitOnItsSide) {
  HingeJoint& hinge = Pendulum<HingeJoint>({0, 5, 0}, false);
  hinge.axis = {1, 0, 0};
  hinge.lowerLimit = -20;
  hinge.upperLimit = 60;
  bob->AddForce(GetParam().push, ForceMode::VelocityChange);
  float lowest = 0, highest = 0, first = 0;
  for (int i = 0; i < 120; ++i) {
    Step();
    const float turn = TurnAboutX(bob->transform());
    lowest = std::min(lowest, turn);
    highest = std::max(highest, turn);
    // The largest turn of the first 25 frames tells which limit was met first. At a radius of 1, 4
    // units per second is about 229 degrees per second, so even 60 degrees is reached in about 16
    // frames. Later the bob may rebound towards the other limit, which `lowest` and `highest`
    // cover.
    if (i < 25 && std::abs(turn) > std::abs(first)) first = turn;
    ASSERT_LT(Gap(), 0.1f) << "frame " << i;
  }
  EXPECT_NEAR(first, GetParam().reached, 4) << "the push meets the limit on its own side";
  EXPECT_GT(lowest, -20 - 4.0f);
  EXPECT_LT(highest, 60 + 4.0f);
  EXPECT_NEAR(bob->transform().position().x, 0, 1e-3f) << "turns about its axis only";
}

INSTANTIATE_TEST_SUITE_P(Sides, HingeLimits,
                         ::testing::ValuesIn(std::vector<HingeCase>{
                             // Swinging the bob forward (+z) turns it about x by a negative angle.
                             {"forward_stops_at_the_lower_limit", {0, 0, 4}, -20},
                             {"backward_stops_at_the_upper_limit", {0, 0, -4}, 60},
                         }),
                         [](const auto& info) { return info.param.name; });

TEST_F(Joints, ConeKeepsTheSwingInsideItsLimit) {
  ConeJoint& cone = Pendulum<ConeJoint>({0, 5, 0}, false);
  cone.axis = {0, -1, 0};
  cone.swingLimit = 30;
  bob->AddForce({8, 0, 5}, ForceMode::VelocityChange);
  float widest = 0;
  for (int i = 0; i < 120; ++i) {
    Step();
    const Vec3 hang = glm::normalize(bob->transform().position() - post->position());
    // `hang` points from post to bob, so -hang.y is the cosine of the angle from straight down:
    // 0.866 at 30 degrees. The clamp keeps a rounding error just above 1 from turning acos into
    // NaN.
    widest = std::max(widest, glm::degrees(std::acos(Clamp(-hang.y, -1.0f, 1.0f))));
  }
  EXPECT_NEAR(widest, 30, 4);
  EXPECT_LT(Gap(), 0.08f);
}

TEST_F(Joints, TwoKinematicBodiesNeedNoHoldingUntilOneIsSimulated) {
  PhysicsJoint& joint = Pendulum<BallJoint>();
  // No force moves a kinematic body, so a joint between two has nothing to hold; the change back
  // is picked up at the next step.
  bob->isKinematic = true;
  Step();
  EXPECT_FALSE(joint.holding());
  bob->isKinematic = false;
  Step();
  EXPECT_TRUE(joint.holding());
}

TEST_F(Joints, ABodySwitchedOffLetsGoAndHoldsAgainWhenBack) {
  PhysicsJoint& joint = Pendulum<BallJoint>();
  Step();
  ASSERT_TRUE(joint.holding());
  post->SetEnabled(false);
  EXPECT_FALSE(joint.holding());
  Step(30);
  EXPECT_LT(bob->transform().position().y, 3.5f) << "falls freely";
  // The post is taken to where the bob's anchor has fallen, so the joint closes again without a
  // gap to pull shut.
  post->transform().SetPosition(bob->transform().TransformPoint({0, 1, 0}));
  post->SetEnabled(true);
  Step();
  EXPECT_TRUE(joint.holding());
}

TEST_F(Joints, DestroyingEitherBodyRemovesTheJointsHold) {
  for (const bool destroyPost : {true, false}) {
    SCOPED_TRACE(destroyPost ? "post destroyed" : "bob destroyed");
    PhysicsJoint& joint = Pendulum<BallJoint>();
    Step();
    ASSERT_TRUE(joint.holding());
    Rigidbody* kept = destroyPost ? bob : post;
    world.DestroyImmediate((destroyPost ? post : bob)->gameObject());
    // The joint is a component of the bob and went with it, so `joint` must not be read here; that
    // the steps still run is the test.
    if (!destroyPost) {
      Step(10);
      continue;
    }
    EXPECT_FALSE(joint.holding());
    const float y = kept->transform().position().y;
    Step(30);
    EXPECT_LT(kept->transform().position().y, y - 0.5f) << "falls freely";
    world.DestroyImmediate(kept->gameObject());
  }
}

// Joints switched off out of the order they were made in: the one left keeps holding, the
// others let go, and nothing is left of them when their objects go.
TEST_F(Joints, SwitchingOffTheFirstThenTheLastOfThreeKeepsTheMiddleOne) {
  PhysicsJoint* joints[3];
  Rigidbody* bobs[3];
  for (int i = 0; i < 3; ++i) {
    joints[i] = &Pendulum<BallJoint>({3.0f * static_cast<float>(i), 5, 0});
    bobs[i] = bob;
  }
  Step();
  joints[0]->SetEnabled(false);
  joints[2]->SetEnabled(false);
  Step(30);
  EXPECT_FALSE(joints[0]->holding());
  EXPECT_TRUE(joints[1]->holding());
  EXPECT_FALSE(joints[2]->holding());
  EXPECT_LT(bobs[0]->transform().position().y, 3.5f) << "falls freely";
  EXPECT_NEAR(bobs[1]->transform().position().y, 4, 0.05f) << "still hangs";
  EXPECT_LT(bobs[2]->transform().position().y, 3.5f) << "falls freely";
  for (Rigidbody* body : bobs) world.DestroyImmediate(body->gameObject());
  Step(5);
}

struct TurnedCase {
  const char* name;
  bool cone;  // a cone joint, else a hinge
};

void PrintTo(const TurnedCase& c, std::ostream* os) { *os << c.name; }

class TurnedBodies : public Joints, public ::testing::WithParamInterface<TurnedCase> {};

// Joined while both stand turned, about axes that do not commute: the joint's rest is the
// pose they were joined in, so nothing moves when nothing pushes.
TEST_P(TurnedBodies, RestAsTheyWereJoined) {
  GameObject& postObject = Object("post", {0, 5, 0});
  postObject.transform().SetRotation(FromYaw(90));
  post = &Body(postObject, true);
  Box(postObject, Vec3(0.2f));
  GameObject& bobObject = Object("bob", {0, 4, 0});
  bobObject.transform().SetRotation(FromEuler({40, 0, 0}));
  bob = &Body(bobObject, false, false);
  Box(bobObject, Vec3(0.3f));
  PhysicsJoint* joint = nullptr;
  if (GetParam().cone) {
    auto& cone = bobObject.AddComponent<ConeJoint>();
    // Narrow limits show up a wrong rest pose: measured from an unturned pose, turns of 40 and 90
    // degrees would lie far outside 5 and be pushed back.
    cone.swingLimit = 5;
    cone.twistLimit = 5;
    joint = &cone;
  } else {
    auto& hinge = bobObject.AddComponent<HingeJoint>();
    hinge.lowerLimit = -5;
    hinge.upperLimit = 5;
    joint = &hinge;
  }
  // The bob is tilted by 40 degrees, so a plain (0, 1, 0) would miss the post; the post's centre
  // is converted into the bob's space instead.
  joint->anchor = bobObject.transform().InverseTransformPoint({0, 5, 0});
  joint->axis = {0, 0, 1};
  joint->Connect(*post);
  const Quat rest = bob->transform().rotation();
  Step(60);
  const float turned = glm::degrees(glm::angle(glm::normalize(glm::inverse(rest) * bob->transform().rotation())));
  // The angle runs from 0 to 360, and a tiny turn the other way may read as 359.5; taking the
  // smaller side counts it as 0.5.
  EXPECT_LT(std::min(turned, 360 - turned), 1.0f);
  EXPECT_LT(glm::length(bob->transform().position() - Vec3(0, 4, 0)), 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TurnedBodies,
                         ::testing::Values(TurnedCase{"Hinge", false}, TurnedCase{"Cone", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Joints, UnloadingInAnyOrderLeavesNothingDangling) {
  Pendulum<HingeJoint>();
  Step(5);
  world.DestroyImmediate(bob->gameObject());
  world.DestroyImmediate(post->gameObject());
  Step(5);
  Pendulum<ConeJoint>();
  Step(5);
  world.DestroyImmediate(post->gameObject());
  world.DestroyImmediate(bob->gameObject());
  Step(5);
}

TEST(JointsOutliving, AJointSurvivesThePhysicsWorldGoingFirst) {
  World world;
  world.time().SetFixedStep(16'666'667);
  // Held by pointer so that it can go while the world and the joint live on; the fixture's own
  // physics member could not.
  auto physics = std::make_unique<PhysicsWorld>(world);
  GameObject& post = world.CreateObject("post");
  Rigidbody& postBody = post.AddComponent<Rigidbody>();
  postBody.isKinematic = true;
  GameObject& bob = world.CreateObject("bob");
  bob.transform().SetPosition({0, -1, 0});
  bob.AddComponent<Rigidbody>();
  bob.AddComponent<BoxCollider>();
  BallJoint& joint = bob.AddComponent<BallJoint>();
  joint.Connect(postBody);
  world.Frame(16'666'667);
  EXPECT_TRUE(joint.holding());
  physics.reset();
  EXPECT_FALSE(joint.holding());
  world.DestroyImmediate(bob);
  world.Frame(16'666'667);
}

}  // namespace
}  // namespace sr::testing
