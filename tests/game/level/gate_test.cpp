/*
 * Checks how a gate turns its type and modifier into a change in the number of plates, which
 * visual and figure it shows, how it reacts to setup and collection, and how its label is worded
 * and faded. The arithmetic tests use a bare gate and need no frame. The visual tests use GateRig,
 * set the gate up first and then step, because the choice is made on the first frame. Amounts are
 * differences, not totals: doubling 7 plates gives 7, not 14.
 */
#include "game/level/gate.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "game/level/gate_label.h"
#include "platform/render/camera.h"
#include "platform/render/text_mesh.h"
#include "platform/testing/case_name.h"
#include "platform/testing/test_world.h"

namespace sr {
namespace {

// The switch has no default, so a compiler can warn when a new type is left out; the last return
// covers values outside the enum.
const char* Name(Gate::Type type) {
  switch (type) {
    case Gate::Type::Adder:
      return "Adder";
    case Gate::Type::Multiplier:
      return "Multiplier";
    case Gate::Type::Divider:
      return "Divider";
  }
  return "?";
}

// One gate and hand with the expected change, which is negative when plates are taken away.
struct ArithmeticCase {
  Gate::Type type;
  float modifier;
  int plates;  // in the lower hand
  int result;
};

// Used by the failure messages below, and by gtest itself when it prints the parameter.
std::ostream& operator<<(std::ostream& out, const ArithmeticCase& c) {
  return out << Name(c.type) << " " << c.modifier << " with " << c.plates << " plates -> "
             << c.result;
}

class GateArithmetic : public testing::TestWithParam<ArithmeticCase> {};

TEST_P(GateArithmetic, GivesThePlatesForTheLowerHand) {
  const auto& c = GetParam();
  TestWorld w;
  Gate& gate = w->CreateObject("Gate").AddComponent<Gate>();
  gate.type = c.type;
  gate.modifier = c.modifier;
  EXPECT_EQ(gate.CalculateAdditionalStackCount(c.plates), c.result) << c;
  // GetValue has to agree with the calculation and also leave the number in info.value, which is
  // therefore read last.
  EXPECT_EQ(gate.GetValue(c.plates), c.result) << c;
  EXPECT_EQ(gate.info.value, c.result) << c;
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Fractions are cut towards zero, and for the multiplier and divider this happens before the
// plates are subtracted: 1.5 times 5 is 7.5, cut to 7, so the change is 2; 10 divided by 4 is 2.5,
// cut to 2, so the change is -8. A divider leaves at least one plate: 1 divided by 3 gives 0,
// raised to 1, so the change is 0, and an empty hand gains 1. A multiplier that saturates still
// subtracts the hand, hence INT_MAX - 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, GateArithmetic,
    testing::Values(
        ArithmeticCase{Gate::Type::Adder, 9, 0, 9}, ArithmeticCase{Gate::Type::Adder, -9, 4, -9},
        ArithmeticCase{Gate::Type::Adder, -9, 40, -9}, ArithmeticCase{Gate::Type::Adder, 0, 5, 0},
        ArithmeticCase{Gate::Type::Adder, -6.9f, 5, -6},
        ArithmeticCase{Gate::Type::Adder, 6.9f, 5, 6},
        ArithmeticCase{Gate::Type::Multiplier, 2, 7, 7},
        ArithmeticCase{Gate::Type::Multiplier, 1.5f, 5, 2},
        ArithmeticCase{Gate::Type::Multiplier, 0.5f, 3, -2},
        ArithmeticCase{Gate::Type::Multiplier, 3, 0, 0},
        ArithmeticCase{Gate::Type::Divider, 2, 7, -4}, ArithmeticCase{Gate::Type::Divider, 3, 1, 0},
        ArithmeticCase{Gate::Type::Divider, 2, 1, 0}, ArithmeticCase{Gate::Type::Divider, 2, 0, 1},
        ArithmeticCase{Gate::Type::Divider, 4, 10, -8},
        // A divider never takes the last plate, even with a negative amount.
        ArithmeticCase{Gate::Type::Divider, -2, 7, -6},
        // Amounts no int can hold saturate; a division by zero takes nothing.
        ArithmeticCase{Gate::Type::Adder, 1e20f, 3, INT_MAX},
        ArithmeticCase{Gate::Type::Adder, -kInf, 3, INT_MIN},
        ArithmeticCase{Gate::Type::Adder, kNaN, 3, 0},
        ArithmeticCase{Gate::Type::Multiplier, 1e10f, 3, INT_MAX - 3},
        ArithmeticCase{Gate::Type::Divider, 0, 5, 0}, ArithmeticCase{Gate::Type::Divider, 0, 0, 1}),
    PrintedCaseName());

TEST(GateArithmetic, UnknownTypeGivesNothing) {
  TestWorld w;
  Gate& gate = w->CreateObject("Gate").AddComponent<Gate>();
  // 7 matches none of the known types. With modifier 5 and 4 plates these would give 5, 16 and -3,
  // so a 0 cannot come from falling into one of their branches.
  gate.type = static_cast<Gate::Type>(7);
  gate.modifier = 5;
  EXPECT_EQ(gate.CalculateAdditionalStackCount(4), 0);
}

// A gate with its visuals and figures, all switched off as the template leaves them.
struct GateRig {
  // The world, the root and the gate are ready when this body runs, because their initialisers
  // come first.
  explicit GateRig(std::uint64_t seed = 1) : w(seed) {
    // Makes a child of the gate that is switched off, so any part found active later was switched
    // on by the gate.
    auto part = [this](const char* name) {
      GameObject& object = w->CreateObject(name, &root.transform());
      object.SetActive(false);
      return Ref<GameObject>(object);
    };
    gate.positive = part("Positive");
    gate.negative = part("Negative");
    gate.model = Ref<GameObject>(w->CreateObject("Model", &root.transform()));
    for (const char* name : {"Chef", "Waiter", "Guest"}) gate.people.push_back(part(name));
  }
  int PeopleShown() const {
    int shown = 0;
    for (const auto& person : gate.people) shown += person->activeSelf();
    return shown;
  }
  // The order of these three members matters: the root is created in w, and the gate is added to
  // the root.
  TestWorld w;
  GameObject& root = w->CreateObject("Gate");
  Gate& gate = root.AddComponent<Gate>();
};

struct VisualCase {
  Gate::Type type;
  float modifier;
  bool positive;
};

class GateVisual : public testing::TestWithParam<VisualCase> {};

TEST_P(GateVisual, FirstFrameShowsOneVisualAndOneFigure) {
  const auto& c = GetParam();
  GateRig rig;
  // Type and modifier must be in place before the step, since the first frame picks the visual
  // from them.
  rig.gate.type = c.type;
  rig.gate.modifier = c.modifier;
  rig.w.Step();
  EXPECT_EQ(rig.gate.positive->activeSelf(), c.positive) << Name(c.type) << " " << c.modifier;
  EXPECT_EQ(rig.gate.negative->activeSelf(), !c.positive) << Name(c.type) << " " << c.modifier;
  EXPECT_EQ(rig.PeopleShown(), 1);
}

// The choice is not simply whether plates are gained: a multiplier of 0.5 counts as positive
// although it takes plates, and an adder of 0 counts as negative.
INSTANTIATE_TEST_SUITE_P(Cases, GateVisual,
                         testing::Values(VisualCase{Gate::Type::Adder, 6, true},
                                         VisualCase{Gate::Type::Adder, 0, false},
                                         VisualCase{Gate::Type::Adder, -9, false},
                                         VisualCase{Gate::Type::Multiplier, 0.5f, true},
                                         VisualCase{Gate::Type::Divider, 2, false}),
                         [](const auto& info) {
                           return CaseName(Name(info.param.type), info.param.modifier);
                         });

// The figure depends on the seed, so each round builds a new rig; over 30 seeds each of the three
// must turn up at least once.
TEST(Gate, EveryFigureCanBeChosen) {
  std::vector<bool> seen(3);
  for (std::uint64_t seed = 1; seed <= 30; ++seed) {
    GateRig rig(seed);
    rig.w.Step();
    for (std::size_t i = 0; i < 3; ++i)
      if (rig.gate.people[i]->activeSelf()) seen[i] = true;
  }
  EXPECT_EQ(seen, (std::vector<bool>{true, true, true}));
}

TEST(Gate, WithoutFiguresStillShowsItsVisual) {
  GateRig rig;
  // With an empty list there is nothing to pick from, and that must not keep the visual from being
  // switched on.
  rig.gate.people.clear();
  rig.gate.modifier = 3;
  rig.w.Step();
  EXPECT_TRUE(rig.gate.positive->activeSelf());
}

TEST(Gate, SetupTakesTheItemAndTurnsTheFrameOnly) {
  GateRig rig;
  const ItemData item{{-4.13f, 0, 12}, 180, 0, -15, -15, GateType::Adder};
  rig.gate.Setup(item);
  EXPECT_EQ(rig.gate.info, item);
  EXPECT_EQ(rig.gate.type, Gate::Type::Adder);
  EXPECT_EQ(rig.gate.modifier, -15.0f);
  // A quaternion and its negative describe the same rotation, so the absolute dot product is
  // compared with 1. The root must keep the identity rotation, which shows that the turn went to
  // the model alone.
  EXPECT_NEAR(std::abs(glm::dot(rig.gate.model->transform().rotation(), FromYaw(180))), 1, 1e-6f);
  EXPECT_EQ(rig.root.transform().rotation(), Quat(1, 0, 0, 0));
}

TEST(Gate, CollectingShrinksThePositiveVisualOnceUnused) {
  GateRig rig;
  rig.gate.modifier = 6;
  rig.w.Step();
  rig.gate.OnCollected();
  // A quarter of a second is enough for the shrink to finish at exactly zero.
  rig.w.StepSeconds(0.25);
  EXPECT_EQ(rig.gate.positive->transform().localScale(), Vec3(0));

  GateRig used;
  used.gate.modifier = 6;
  used.w.Step();
  // The same wait with isUsed set must leave the scale at 1, so the flag has to be set before
  // OnCollected is called.
  used.gate.isUsed = true;
  used.gate.OnCollected();
  used.w.StepSeconds(0.25);
  EXPECT_EQ(used.gate.positive->transform().localScale(), Vec3(1));
}

struct LabelCase {
  Gate::Type type;
  float modifier;
  const char* text;
};

class GateLabelText : public testing::TestWithParam<LabelCase> {};

TEST_P(GateLabelText, ShowsTheAmount) {
  const auto& c = GetParam();
  EXPECT_EQ(GateAmountText(c.type, c.modifier), c.text) << Name(c.type) << " " << c.modifier;
}

// An adder carries its sign, except for a bare 0, and drops the fraction just as its arithmetic
// does: -6.9 reads "-6". A multiplier keeps its fraction, as in "x1.5". The escape in the last
// case is the division sign.
INSTANTIATE_TEST_SUITE_P(
    Cases, GateLabelText,
    testing::Values(LabelCase{Gate::Type::Adder, 9, "+9"}, LabelCase{Gate::Type::Adder, -6, "-6"},
                    LabelCase{Gate::Type::Adder, -6.9f, "-6"}, LabelCase{Gate::Type::Adder, 0, "0"},
                    LabelCase{Gate::Type::Multiplier, 2, "x2"},
                    LabelCase{Gate::Type::Multiplier, 1.5f, "x1.5"},
                    LabelCase{Gate::Type::Divider, 2, "\u00f72"}),
    [](const auto& info) { return CaseName(Name(info.param.type), info.param.modifier); });

// alpha is a factor on the text's own opacity, not the final value.
struct FadeCase {
  const char* name;
  float ahead;  // world units from the camera to the label along the track
  float alpha;
};

class GateLabelFade : public testing::TestWithParam<FadeCase> {};

TEST_P(GateLabelFade, ShowsNearAmountsAndHidesFarOnes) {
  const FadeCase& c = GetParam();
  TestWorld w;
  GameObject& eye = w->CreateObject("Main Camera");
  eye.SetTag("MainCamera");
  eye.AddComponent<Camera>();
  eye.transform().SetPosition({0, 14, -12.5f});
  GameObject& label = w->CreateObject("Label");
  // The label is also 4 to the side of the camera and 11 below it, but just the distance along z
  // may count. At 70 ahead the straight-line distance is about 71, which would already have begun
  // to fade.
  label.transform().SetPosition({4, 3, -12.5f + c.ahead});
  TextMesh& text = label.AddComponent<TextMesh>();
  // Starting below full opacity shows that the fade multiplies the authored alpha: halfway out,
  // 0.8 times 0.5 gives 0.4.
  text.color = {1, 1, 1, 0.8f};
  label.AddComponent<GateLabel>();
  w.Step();
  EXPECT_NEAR(text.color.a, 0.8f * c.alpha, 1e-5);
}

// The cases fit a straight fade from full at 70 to nothing at 95: at 82.5 the remaining 12.5 of 25
// units give 0.5. Beyond 95 the factor stays at 0 and does not go negative.
INSTANTIATE_TEST_SUITE_P(
    Distances, GateLabelFade,
    testing::Values(FadeCase{"Close", 20, 1}, FadeCase{"AtTheEdgeOfClear", 70, 1},
                    FadeCase{"HalfwayOut", 82.5f, 0.5f}, FadeCase{"Far", 95, 0},
                    FadeCase{"FarDownTheTrack", 180, 0}),
    [](const testing::TestParamInfo<FadeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sr
