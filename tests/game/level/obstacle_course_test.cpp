/*
 * Runs the blade, obstacle and ramp templates in a stepped world and checks how they react to a
 * passing runner. The blade tests send a moving body down the track and let the frames play out,
 * while the launch tests deliver trigger contacts by hand, first from a body without jumps and
 * then from a character. Outcomes are read from the components' fields, from references that turn
 * false when an object is destroyed, and from the trace.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "content/level/blade_sweep.h"
#include "content/level/launch_on_contact.h"
#include "content/level/track_templates.h"
#include "game/runner/character_movement.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/testing/test_world.h"
#include "level_test_support.h"

namespace sr {
namespace {

// A body tagged "Player" that runs down the middle of the track at 14 units per second.
class Runner : public Component {
 protected:
  void OnTick() override {
    // Scaling by the frame time ties the distance to elapsed seconds, which the tests rely on to
    // know where the runner is.
    transform().SetPosition(transform().position() + kForward * 14.0f * world().time().deltaTime());
  }
};

GameObject& AddRunner(TestWorld& w) {
  GameObject& runner = AddRunnerTrigger(w.world());
  runner.AddComponent<Runner>();
  return runner;
}

TEST(ObstacleCourse, BladeSweepsItsHalfClearOnceAsTheRunnerComesAndRests) {
  TestWorld w;
  const Quat none{1, 0, 0, 0};
  GameObject& bladeObject = w->Instantiate(BladeTemplate(), {5.5f, 0, 60}, none);
  // The obstacles stand on either side of the centre line, 3.2 units apart, and the blade is on
  // the right at 5.5, so its reach ends somewhere between them.
  const Ref<GameObject> near(w->Instantiate(ObstacleTemplate(8), {1.6f, 0, 60}, none));
  const Ref<GameObject> far(w->Instantiate(ObstacleTemplate(8), {-1.6f, 0, 60}, none));
  AddRunner(w);
  BladeSweep& blade = *bladeObject.GetComponent<BladeSweep>();
  w.StepSeconds(0.5);
  EXPECT_FALSE(blade.turning) << "still while the runner is far off";
  // 0.5 + 2.6 = 3.1 seconds at 14 units a second puts the runner at about 43.4, so whatever has
  // gone by now was not removed by the runner touching it.
  w.StepSeconds(2.6);  // the runner is 16 units short of the obstacles
  EXPECT_FALSE(near) << "swept away before the runner arrives";
  EXPECT_TRUE(far) << "beyond the blade's reach";
  EXPECT_FALSE(blade.turning);
  EXPECT_FLOAT_EQ(blade.turned, 360) << "one turn, then at rest";
  // A single trace line shows that the sweep was not started again while the runner kept coming
  // closer.
  EXPECT_EQ(w.TraceOf("blade_sweep").size(), 1u);
}

// Off a jump ramp the runner flies some 7 units up: the blade still wakes as it passes.
TEST(ObstacleCourse, ARunnerFlyingOverTheWakeStillSetsTheBladeTurning) {
  TestWorld w;
  GameObject& bladeObject = w->Instantiate(BladeTemplate(), {5.5f, 0, 60}, Quat{1, 0, 0, 0});
  GameObject& runner = AddRunner(w);
  runner.transform().SetPosition({0, 7, 0});
  // 1.4 seconds at 14 units a second brings the runner to 19.6, just past the wake point at 60 -
  // 45 = 15.
  w.StepSeconds(1.4);  // over the wake, 45 units before the blade
  EXPECT_TRUE(bladeObject.GetComponent<BladeSweep>()->turning);
}

struct LaunchCase {
  std::string name;
  Template piece;
  // The flag expected on the piece; it also selects the animator trigger looked for in the trace,
  // RampJump when true and StackyJump when false.
  bool rampJump;
};
std::ostream& operator<<(std::ostream& os, const LaunchCase& c) { return os << c.name; }

class Launch : public testing::TestWithParam<LaunchCase> {};

TEST_P(Launch, ThrowsTheCharacterRunnerOnceAndNothingElse) {
  const LaunchCase& c = GetParam();
  TestWorld w;
  GameObject& piece = w->Instantiate(c.piece);
  LaunchOnContact* launch = piece.GetComponentInChildren<LaunchOnContact>();
  ASSERT_NE(launch, nullptr) << c.name;
  EXPECT_EQ(launch->rampJump, c.rampJump) << c.name;

  GameObject& other = AddRunner(w);
  // This contact has to leave the piece unused. If it spent the single throw, the character's
  // contact below would do nothing.
  w->SendTriggerContact(launch->gameObject(), *other.GetComponent<BoxCollider>());
  EXPECT_FALSE(launch->used) << "the rigid-body runner has no jumps";

  GameObject& runner = w->CreateObject("Character");
  CharacterController& capsule = runner.AddComponent<CharacterController>();
  CharacterMovement& movement = runner.AddComponent<CharacterMovement>();
  w.Step();
  w->SendTriggerContact(launch->gameObject(), capsule);
  EXPECT_GT(movement.impact.y, 1) << c.name;
  // No frame runs between the two contacts, so the impact has no time to fade and the two values
  // can be compared exactly.
  const Vec3 thrown = movement.impact;
  w->SendTriggerContact(launch->gameObject(), capsule);
  EXPECT_EQ(movement.impact, thrown) << "once only";
  const auto impacts = w.TraceOf("impact");
  ASSERT_EQ(impacts.size(), 1u);
  EXPECT_NE(impacts[0].find(c.rampJump ? "RampJump" : "StackyJump"), std::string::npos);
}

// The name field becomes part of the test name, so it has to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Pieces, Launch,
                         testing::ValuesIn(std::vector<LaunchCase>{
                             {"jump_ramp", JumpRampTemplate(), true},
                             {"end_of_a_ramp", RampTemplate(), false},
                         }),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace sr
