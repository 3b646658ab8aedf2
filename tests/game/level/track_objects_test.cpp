/*
 * Sets up single track objects by hand and checks how each one reacts, from the sign rules for
 * plate counts to ground gaps. Objects that prepare themselves are given their fields first and
 * then one world step, after which the tests read the result. Reactions are set off by calling a
 * method or sending a contact, and timed ones are followed with further steps. Tests that need
 * tuning share a fixture that points Settings::s at its own values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "game/flow/settings.h"
#include "game/level/area.h"
#include "game/level/bar_table.h"
#include "game/level/collectible.h"
#include "game/level/ground.h"
#include "game/level/jump_ramp.h"
#include "game/level/obstacle.h"
#include "game/level/ramp.h"
#include "platform/core/layers.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/testing/case_name.h"
#include "platform/testing/test_world.h"

namespace sr {
namespace {

struct SureCase {
  int own;  // the object's own value
  int asked;
  int negative;
  int positive;
};

class MakeSure : public testing::TestWithParam<SureCase> {};

// An asked value whose sign has to turn is used as turned. With an own value of 0, one that needs
// no turning gives four plates instead: 3 becomes -3 when asked for as negative, but 4 as
// positive. With an own value other than 0, an asked 0 stays 0.
TEST_P(MakeSure, TurnsTheSignAndFallsBackToFourPlates) {
  const auto& c = GetParam();
  TestWorld w;
  auto& object = w->CreateObject("Obstacle").AddComponent<Obstacle>();
  object.info.value = c.own;
  EXPECT_EQ(object.MakeSureNegative(c.asked), c.negative) << "own " << c.own << ", " << c.asked;
  EXPECT_EQ(object.MakeSurePositive(c.asked), c.positive) << "own " << c.own << ", " << c.asked;
}

// INT_MIN has no positive counterpart in an int, so the positive answer for it is INT_MAX.
INSTANTIATE_TEST_SUITE_P(Cases, MakeSure,
                         testing::Values(SureCase{5, 0, 0, 0}, SureCase{0, 0, -4, 4},
                                         SureCase{0, 3, -3, 4}, SureCase{0, -3, -4, 3},
                                         SureCase{7, 1, -1, 1}, SureCase{7, -1, -1, 1},
                                         SureCase{7, INT_MIN, INT_MIN, INT_MAX}),
                         [](const auto& info) {
                           return CaseName("own", info.param.own, "asked", info.param.asked);
                         });

struct RampCase {
  int value;
  float straightZ;
  float zScale;
};

class RampLength : public testing::TestWithParam<RampCase> {};

// In these cases the z scale is the size of the value less the part's own z, and not under 5: 20 -
// 2 = 18 and -12 gives 12 - 0 = 12, but 3 - 1 = 2 gives 5.
TEST_P(RampLength, StretchesTheStraightRunToItsValue) {
  const auto& c = GetParam();
  TestWorld w;
  GameObject& root = w->CreateObject("Ramp");
  GameObject& straight = w->CreateObject("Straight Part", &root.transform());
  straight.transform().SetLocalPosition({0, 1, c.straightZ});
  // The uneven x and y show that the stretch touches z alone.
  straight.transform().SetLocalScale({3, 2, 1});
  Ramp& ramp = root.AddComponent<Ramp>();
  ramp.straightPart = Ref<GameObject>(straight);
  ramp.info.value = c.value;
  w.Step();
  EXPECT_EQ(straight.transform().localScale(), Vec3(3, 2, c.zScale))
      << "value " << c.value << ", straight part at z " << c.straightZ;
}

INSTANTIATE_TEST_SUITE_P(Cases, RampLength,
                         testing::Values(RampCase{3, 1, 5}, RampCase{20, 2, 18},
                                         RampCase{-12, 0, 12}, RampCase{0, 0, 5}),
                         [](const auto& info) { return CaseName("value", info.param.value); });

TEST(BarTable, TakesItsOwnTruncatedModifierOnItsFirstFrame) {
  TestWorld w;
  BarTable& bar = w->CreateObject("Trigger").AddComponent<BarTable>();
  bar.modifier = -2.7f;
  // Set against the expected result, so the first frame has to clear it.
  bar.isUsed = true;
  bar.Setup({{0, 0, 10}, 0, 2, -5, -5, GateType::Adder});
  w.Step();
  // -2.7 loses its fraction towards zero and gives -2, not -3; the item's own modifier of -5 is
  // not taken.
  EXPECT_EQ(bar.additionalStackCount, -2);
  EXPECT_FALSE(bar.isUsed);
  EXPECT_EQ(bar.info.value, -5);  // the item only reaches its record
}

TEST(Obstacle, TwoBladesDestroyItOnce1Point2SecondsAfterTheFirst) {
  TestWorld w;
  GameObject& object = w->CreateObject("Obstacle");
  Obstacle& obstacle = object.AddComponent<Obstacle>();
  GameObject& blade = w->CreateObject("Blade");
  blade.SetTag("Blade");
  BoxCollider& edge = blade.AddComponent<BoxCollider>();
  GameObject& passer = w->CreateObject("Runner");
  passer.SetTag("Player");
  BoxCollider& body = passer.AddComponent<BoxCollider>();
  const Ref<GameObject> alive(object);

  w->SendTriggerContact(object, body);
  EXPECT_FALSE(obstacle.willBeDestroyed);
  w->SendTriggerContact(object, edge);
  EXPECT_TRUE(obstacle.willBeDestroyed);
  w.StepSeconds(0.6);
  // The second blade comes at 0.6 seconds. The object is still there at 1.1 and gone at 1.3, so
  // the delay runs from the first contact; a restarted one would last until 1.8.
  w->SendTriggerContact(object, edge);
  w.StepSeconds(0.5);
  EXPECT_TRUE(alive);
  w.StepSeconds(0.2);
  EXPECT_FALSE(alive);
  const auto contacts = w.TraceOf("contact");
  // Three contacts were sent, but the runner's leaves no entry.
  ASSERT_EQ(contacts.size(), 2u);
  EXPECT_NE(contacts[0].find("\"tag\":\"Blade\",\"object\":\"Obstacle\""), std::string::npos)
      << contacts[0];
}

// Puts tuning values in force for one test.
class WithTuning : public testing::Test {
 protected:
  WithTuning() {
    tuning.negativeColor = {0.9f, 0.1f, 0.2f, 1};
    tuning.diamondParticle = {"Diamond Burst", [](GameObject&) {}};
    // Settings::s points into this fixture, so the destructor must clear it or a later test could
    // read a destroyed object.
    Settings::s = &tuning;
  }
  ~WithTuning() override { Settings::s = nullptr; }
  GameSettings tuning;
  TestWorld w;
};

using Diamond = WithTuning;

TEST_F(Diamond, CollectingBuzzesBurstsAndShrinksOnce) {
  GameObject& gem = w->CreateObject("Diamond");
  gem.transform().SetPosition({0, 0, 30});
  Collectible& diamond = gem.AddComponent<Collectible>();
  int pickUps = 0;
  diamond.collected.AddListener(diamond, [&pickUps] { ++pickUps; });
  w.Step();
  diamond.OnCollected();
  // The second call comes with no step between, before the gem has had time to shrink.
  diamond.OnCollected();
  EXPECT_TRUE(diamond.isUsed);
  EXPECT_EQ(pickUps, 1);
  EXPECT_EQ(w.hapticsPlayed(), (std::vector<HapticPattern>{HapticPattern::MediumImpact}));
  std::vector<GameObject*> bursts;
  for (GameObject* root : w->rootObjects())
    if (root->name() == "Diamond Burst") bursts.push_back(root);
  ASSERT_EQ(bursts.size(), 1u);
  // The burst is a root object 2.5 above the gem, so it does not shrink along with it.
  EXPECT_EQ(bursts[0]->transform().position(), Vec3(0, 2.5f, 30));
  w.StepSeconds(0.25);
  EXPECT_EQ(gem.transform().localScale(), Vec3(0));
}

TEST_F(Diamond, WithoutTuningStillCollects) {
  Settings::s = nullptr;
  Collectible& diamond = w->CreateObject("Diamond").AddComponent<Collectible>();
  diamond.OnCollected();
  EXPECT_TRUE(diamond.isUsed);
}

using BarArea = WithTuning;

TEST_F(BarArea, SetColorLogsAndPaintsItsOwnMaterial) {
  GameObject& floor = w->CreateObject("Area");
  auto shared = Material::Create(ShaderKind::Lit, {1, 0.8f, 0.2f, 1});
  MeshRenderer& renderer = floor.AddComponent<MeshRenderer>(BuiltinMesh("Cube"), shared);
  Area& area = floor.AddComponent<Area>();
  // Found without a step: the component picks up the renderer on its own object as it is added.
  EXPECT_EQ(area.mesh.get(), &renderer);
  area.SetColor();
  EXPECT_EQ(w.logLines(), (std::vector<std::string>{
                              "Changing color of: Area (MeshRenderer)to: RGBA(0.900, 0.100, "
                              "0.200, 1.000)"}));
  EXPECT_EQ(renderer.material().GetColor("_BaseColor"), tuning.negativeColor);
  // An unset property reads as a default Color, which shows that nothing was written to the shared
  // material.
  EXPECT_EQ(shared->GetColor("_BaseColor"), Color{});
}

TEST(JumpRamp, FlashesItsShininessDownAndBack) {
  TestWorld w;
  GameObject& object = w->CreateObject("Jump Ramp");
  MeshRenderer& renderer = object.AddComponent<MeshRenderer>(
      BuiltinMesh("Cube"), Material::Create(ShaderKind::Lit, {1, 0.5f, 0, 1}));
  JumpRamp& ramp = object.AddComponent<JumpRamp>();
  ramp.rampMesh = Ref<MeshRenderer>(renderer);
  w.Step();
  ramp.OnUsed();
  EXPECT_TRUE(ramp.isUsed);
  // Follows the lowest value seen over 30 frames, since the bottom may fall between two frames;
  // the tolerance of 0.02 allows for that.
  float lowest = 1;
  for (int frame = 0; frame < 30; ++frame) {
    w.Step();
    lowest = std::min(lowest, renderer.material().GetFloat("_Shininess"));
  }
  EXPECT_NEAR(lowest, 0.087f, 0.02f);
  EXPECT_FLOAT_EQ(renderer.material().GetFloat("_Shininess"), 1);
}

class GroundGaps : public testing::TestWithParam<std::tuple<bool, bool>> {};

TEST_P(GroundGaps, GapHalvesHideOnTheGapLayer) {
  const auto [leftGap, rightGap] = GetParam();
  TestWorld w;
  GameObject& root = w->CreateObject("Ground");
  Ground& ground = root.AddComponent<Ground>();
  auto half = [&](const char* name) {
    GameObject& piece = w->CreateObject(name, &root.transform());
    piece.AddComponent<MeshRenderer>(BuiltinMesh("Cube"), Material::Create());
    return Ref<GameObject>(piece);
  };
  auto pit = [&](const char* name, bool shown) {
    GameObject& visual = w->CreateObject(name, &root.transform());
    // Starts in the opposite state to the one expected, so the step has to switch it.
    visual.SetActive(shown);
    return Ref<GameObject>(visual);
  };
  ground.leftGround = half("Left Ground");
  ground.rightGround = half("Right Ground");
  ground.leftGap = pit("Left Gap", !leftGap);
  ground.rightGap = pit("Right Gap", !rightGap);
  ground.isLeftGroundGap = leftGap;
  ground.isRightGroundGap = rightGap;
  w.Step();
  auto check = [](GameObject& piece, GameObject& gap, bool isGap) {
    SCOPED_TRACE(piece.name());
    EXPECT_EQ(piece.GetComponent<MeshRenderer>()->enabled(), !isGap);
    EXPECT_EQ(piece.tag(), isGap ? "Gap" : "Ground");
    EXPECT_EQ(piece.layer(), isGap ? kGapLayer : kGroundLayer);
    EXPECT_EQ(gap.activeSelf(), isGap);
  };
  check(*ground.leftGround, *ground.leftGap, leftGap);
  check(*ground.rightGround, *ground.rightGap, rightGap);
}

INSTANTIATE_TEST_SUITE_P(Cases, GroundGaps, testing::Combine(testing::Bool(), testing::Bool()),
                         [](const auto& info) {
                           return CaseName(std::get<0>(info.param) ? "left_gap" : "left_ground",
                                           std::get<1>(info.param) ? "right_gap" : "right_ground");
                         });

}  // namespace
}  // namespace sr
