/*
 * Brings colliders together and checks who is told of the touch, how often and in what order.
 * ContactLog components write one line per contact heard into the fixture's `log`, receiver first,
 * and the tests compare its lines or their number. MovePosition only asks for a move; the next
 * Step carries it out and calls the handlers. Expected lines follow creation order, so the order
 * in which a test builds its objects matters.
 */
#include <ostream>

#include "physics_fixture.h"

namespace sr::testing {
namespace {

using Lines = std::vector<std::string>;
using TriggerContacts = PhysicsTest;

TEST_F(TriggerContacts, OncePerTouchToBothSidesAfterTheStep) {
  Gate("gate", {0, 0, 3});
  Rigidbody& runner = Mover("runner", {0, 0, 0});
  // The handler sees the step's result: the body already stands where it was moved to.
  Vec3 seenAt{-1};
  struct Probe : Component {
    Vec3* seen = nullptr;
    void OnTriggerContact(Collider&) override { *seen = transform().position(); }
  };
  runner.gameObject().AddComponent<Probe>().seen = &seenAt;

  runner.MovePosition({0, 0, 2.5f});
  EXPECT_EQ(runner.transform().position(), Vec3(0)) << "MovePosition waits for the step";
  Step();
  // The runner now spans z 2 to 3 and the gate 2.5 to 3.5. The extra parentheses keep the comma
  // inside the braces from splitting the macro's arguments.
  EXPECT_EQ(log, (Lines{"gate < runner", "runner < gate"}));
  EXPECT_EQ(seenAt, Vec3(0, 0, 2.5f));
  for (float z : {2.8f, 3.0f, 3.2f}) {
    runner.MovePosition({0, 0, z});
    Step();
  }
  EXPECT_EQ(log.size(), 2u) << "still inside: no second contact";
}

TEST_F(TriggerContacts, PairsEnteringTogetherArriveInCreationOrder) {
  Gate("a", {-1, 0, 2});
  Gate("b", {1, 0, 2});
  Rigidbody& wide = Mover("wide", {0, 0, 0}, {3, 1, 1});
  // This gate is made after the mover, so in their pair the mover hears first; with a and b it is
  // the gate. At z = 2 the mover spans x from -1.5 to 1.5 and enters all three in one step.
  Gate("c", {0, 0, 2});
  wide.MovePosition({0, 0, 2});
  Step();
  EXPECT_EQ(log, (Lines{"a < wide", "wide < a", "b < wide", "wide < b", "wide < c", "c < wide"}));
}

TEST_F(TriggerContacts, LeavingAndComingBackEntersAgain) {
  Gate("gate", {0, 0, 0});
  Rigidbody& runner = Mover("runner", {0, 0, 0});
  Step();
  ASSERT_EQ(log.size(), 2u);
  runner.MovePosition({0, 0, 5});
  Step(2);
  runner.MovePosition({0, 0, 0.5f});
  Step();
  EXPECT_EQ(log, (Lines{"gate < runner", "runner < gate", "gate < runner", "runner < gate"}));
}

TEST_F(TriggerContacts, SwitchedOffAndOnWhileInsideEntersAgain) {
  BoxCollider& gate = Gate("gate", {0, 0, 0});
  Mover("runner", {0, 0, 0});
  Step();
  gate.SetEnabled(false);
  Step();
  // With the object inactive, the collider's own switch is on again but must not count; only when
  // both are on does the touch return, making 2 + 2 lines.
  gate.gameObject().SetActive(false);
  gate.SetEnabled(true);
  Step();
  EXPECT_EQ(log.size(), 2u) << "an inactive object's trigger reports nothing";
  gate.gameObject().SetActive(true);
  Step();
  EXPECT_EQ(log.size(), 4u);
}

// Off and on again between two steps, either side: the touch it had is forgotten, so the
// next step reports it as new, to both sides.
TEST_F(TriggerContacts, SwitchedOffAndOnWithinAFrameEntersAgain) {
  BoxCollider& gate = Gate("gate", {0, 0, 0});
  Rigidbody& runner = Mover("runner", {0, 0, 0});
  Step();
  ASSERT_EQ(log, (Lines{"gate < runner", "runner < gate"}));
  gate.SetEnabled(false);
  gate.SetEnabled(true);
  Step();
  EXPECT_EQ(log, (Lines{"gate < runner", "runner < gate", "gate < runner", "runner < gate"}));
  Collider& body = *runner.gameObject().GetComponent<Collider>();
  body.SetEnabled(false);
  body.SetEnabled(true);
  Step();
  EXPECT_EQ(log.size(), 6u) << "the runner's own collider too";
  Step();
  EXPECT_EQ(log.size(), 6u) << "and then it is a touch that goes on";
}

TEST_F(TriggerContacts, TwoStaticCollidersNeverReport) {
  Gate("gate", {0, 0, 0});
  GameObject& wall = Object("wall", {0, 0, 0});
  // The two boxes coincide and one is a trigger, but neither has a Rigidbody, and a pair needs one
  // on at least one side.
  Box(wall, {1, 1, 1});
  wall.AddComponent<ContactLog>(log);
  Step(3);
  EXPECT_TRUE(log.empty());
}

TEST_F(TriggerContacts, SolidsTouchingEachOtherAreNotTriggerContacts) {
  Mover("a", {0, 0, 0});
  GameObject& b = Object("b", {0.5f, 0, 0});
  Body(b, false, false);
  Box(b, {1, 1, 1});
  b.AddComponent<ContactLog>(log);
  Step(3);
  EXPECT_TRUE(log.empty());
}

TEST_F(TriggerContacts, ColliderUnderABodyIsPartOfItAndReportsItself) {
  GameObject& runner = Object("runner", {0, 0, 0});
  Rigidbody& body = Body(runner, true);
  GameObject& left = Object("left", {-2, 0, 0}, &runner.transform());
  GameObject& right = Object("right", {2, 0, 0}, &runner.transform());
  BoxCollider& leftBox = Box(left, {1, 1, 1});
  BoxCollider& rightBox = Box(right, {1, 1, 1});
  for (GameObject* o : {&left, &right}) o->AddComponent<ContactLog>(log);
  EXPECT_EQ(leftBox.attachedRigidbody(), &body);
  EXPECT_EQ(rightBox.attachedRigidbody(), &body);
  Gate("gate", {2, 0, 3});
  // The body has no collider of its own and carries its children along: the right box goes from
  // (2, 0, 0) to (2, 0, 3), right on the gate, while the left one ends 4 units away from it. The
  // lines name the child, not the runner.
  body.MovePosition({0, 0, 3});
  Step();
  EXPECT_EQ(log, (Lines{"right < gate", "gate < right"}));
  EXPECT_EQ(right.transform().position(), Vec3(2, 0, 3));
}

TEST_F(TriggerContacts, HandlerDestroyingTheOtherSideDoesNotCrash) {
  Gate("a", {-1, 0, 2});
  Gate("b", {1, 0, 2});
  Rigidbody& wide = Mover("wide", {0, 0, 0}, {3, 1, 1});
  struct Destroyer : Component {
    void OnTriggerContact(Collider& other) override {
      // Both touches begin in the same step. Hearing of "a" first, this destroys "b" while its
      // contact is still waiting to be told, and that contact must be dropped: no line names "b".
      if (GameObject* b = world().FindObject("b"); b && other.gameObject().name() == "a")
        world().DestroyImmediate(*b);
    }
  };
  wide.gameObject().AddComponent<Destroyer>();
  wide.MovePosition({0, 0, 2});
  Step();
  EXPECT_EQ(log, (Lines{"a < wide", "wide < a"}));
  world.DestroyImmediate(wide.gameObject());
  Step(2);
}

TEST_F(TriggerContacts, CrowdTriggersNeverReportEachOtherButStillMeetTheRest) {
  const auto crowdTrigger = [&](const std::string& name, Vec3 position) {
    GameObject& o = Object(name, position);
    Body(o, true).crowd = true;
    Box(o, {1, 1, 1}, true);
    o.AddComponent<ContactLog>(log);
  };
  // The plates overlap by 0.8 in height and are both triggers on kinematic bodies; the `crowd`
  // flag on both sides keeps them silent. The gate, a trigger without it, meets each.
  crowdTrigger("plate a", {0, 0, 0});
  crowdTrigger("plate b", {0, 0.2f, 0});
  Step(2);
  EXPECT_TRUE(log.empty()) << "two plates of a heap";
  Gate("gate", {0, 0.1f, 0});
  Step();
  EXPECT_EQ(log, (Lines{"plate a < gate", "gate < plate a", "plate b < gate", "gate < plate b"}));
}

TEST_F(TriggerContacts, ABodyReplacedWithinAFrameEntersAsANewOne) {
  Gate("gate", {0, 0, 0});
  Rigidbody& first = Mover("first", {0, 0, 0});
  Step();
  ASSERT_EQ(log.size(), 2u);
  // Gone and replaced on the same spot before the next step: the newcomer is a new touch.
  world.DestroyImmediate(first.gameObject());
  // The old touch must be forgotten with the old body, although place and size are the same. The
  // second of the two steps adds nothing, so the log ends at 2 + 2 lines.
  Mover("second", {0, 0, 0});
  Step(2);
  EXPECT_EQ(log, (Lines{"gate < first", "first < gate", "gate < second", "second < gate"}));
}

// A rotated box whose bounds reach a small trigger ball that its faces do not.
struct ShapeCase {
  std::string name;
  float yaw;  // degrees, of a 2 x 2 x 2 box at the origin
  Vec3 ball;  // centre of a ball of radius 0.2
  bool touches;
};
std::ostream& operator<<(std::ostream& os, const ShapeCase& c) {
  return os << c.name;
}

class ExactShapes : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ExactShapes, ContactOnlyWhenTheShapesOverlap) {
  const ShapeCase& c = GetParam();
  GameObject& box = Object("box", {0, 0, 0});
  box.transform().SetRotation(FromYaw(c.yaw));
  Box(box, {2, 2, 2});
  box.AddComponent<ContactLog>(log);
  GameObject& ball = Object("ball", c.ball);
  Body(ball, true);
  Sphere(ball, 0.2f, true);
  Step(2);
  EXPECT_EQ(!log.empty(), c.touches) << c.name;
}

// For a box turned by 45 degrees the bounds reach out to 1.41, past the ball at (1.2, 1.2), but
// the ball's centre is 1.70 from the origin along the face's normal and the face is at 1, a gap of
// 0.70 against a radius of 0.2. The square box's corner is 0.28 from the same ball. At (1.1, 0.5)
// the face is only 0.1 away, so they touch.
INSTANTIATE_TEST_SUITE_P(Cases, ExactShapes,
                         ::testing::ValuesIn(std::vector<ShapeCase>{
                             {"turned_box_corner_gap", 45, {1.2f, 0, 1.2f}, false},
                             {"turned_box_face", 45, {0.7f, 0, 0.7f}, true},
                             {"square_box_beyond_corner", 0, {1.2f, 0, 1.2f}, false},
                             {"square_box_face", 0, {1.1f, 0, 0.5f}, true},
                         }),
                         [](const auto& info) { return info.param.name; });

// A touch reaches only the sides with someone listening; where no one listens on either
// side it is not worked out at all, and a listener that arrives while inside hears it at the
// next step.
struct HearingCase {
  std::string name;
  bool gateListens;
  bool moverListens;
  bool moverListensOnceInside;
  bool gateListensOnceInside;
  Lines heard;
};

std::ostream& operator<<(std::ostream& os, const HearingCase& c) {
  return os << c.name;
}

class Hearing : public PhysicsTest, public ::testing::WithParamInterface<HearingCase> {};

TEST_P(Hearing, OnlyTheSidesThatListenHear) {
  const HearingCase& c = GetParam();
  GameObject& gate = Object("gate", {0, 0, 3});
  Box(gate, {1, 1, 1}, true);
  if (c.gateListens) gate.AddComponent<ContactLog>(log);
  GameObject& mover = Object("mover", {0, 0, 0});
  Rigidbody& body = Body(mover, true);
  Box(mover, {1, 1, 1});
  if (c.moverListens) mover.AddComponent<ContactLog>(log);
  body.MovePosition({0, 0, 2.8f});
  Step();
  // The mover already overlaps the gate by now (2.3 to 3.3 against 2.5 to 3.5) and stays inside on
  // the next move, so a listener added here hears a touch that began before it. Two steps then
  // show that it hears it once.
  if (c.moverListensOnceInside) mover.AddComponent<ContactLog>(log);
  if (c.gateListensOnceInside) gate.AddComponent<ContactLog>(log);
  body.MovePosition({0, 0, 3.0f});
  Step(2);
  EXPECT_EQ(log, c.heard);
}

INSTANTIATE_TEST_SUITE_P(Sides, Hearing,
                         ::testing::ValuesIn(std::vector<HearingCase>{
                             {"both", true, true, false, false, {"gate < mover", "mover < gate"}},
                             {"the_trigger_only", true, false, false, false, {"gate < mover"}},
                             {"the_mover_only", false, true, false, false, {"mover < gate"}},
                             {"neither", false, false, false, false, {}},
                             {"the_mover_once_inside", false, false, true, false, {"mover < gate"}},
                             {"the_trigger_once_inside", false, false, false, true, {"gate < mover"}},
                         }),
                         [](const auto& info) { return info.param.name; });

// The last listener gone, a touch that nobody hears is no longer worked out; one put back hears
// the next touch again.
TEST_F(TriggerContacts, AListenerTakenAwayHearsNoMore) {
  GameObject& gate = Object("gate", {0, 0, 3});
  Box(gate, {1, 1, 1}, true);
  ContactLog& listener = gate.AddComponent<ContactLog>(log);
  GameObject& mover = Object("mover", {0, 0, 3});
  Rigidbody& body = Body(mover, true);
  Box(mover, {1, 1, 1});
  Step();
  ASSERT_EQ(log, Lines{"gate < mover"});
  world.Destroy(listener);
  body.MovePosition({0, 0, 10});
  Step(2);
  EXPECT_FALSE(gate.HearsContacts());
  body.MovePosition({0, 0, 3});
  Step(2);
  EXPECT_EQ(log, Lines{"gate < mover"});
  gate.AddComponent<ContactLog>(log);
  // The mover stands inside when the listener comes back. It is moved out before any step, so that
  // touch is never told, and the return gives exactly one more line.
  body.MovePosition({0, 0, 10});
  Step(2);
  body.MovePosition({0, 0, 3});
  Step(2);
  EXPECT_EQ(log, (Lines{"gate < mover", "gate < mover"}));
}

}  // namespace
}  // namespace sr::testing
