/*
 * Drives animators by hand or by world frames and compares the poses they produce with poses built
 * from the same clips. Most checks follow one path: set a trigger, float or layer weight, update,
 * then read the state name and the pose. An expected pose comes from Sample at the time the layer
 * should have reached, mixed by Blend, and PoseDistance reduces the comparison to one angle.
 * Parameters take effect at the next update, so a check that follows a setter directly sees the
 * old state. Later tests build small controllers of their own to isolate conditions and warnings.
 */
#include "platform/anim/animator.h"

#include <gtest/gtest.h>

#include <string>

#include "anim_world.h"
#include "platform/anim/figure.h"
#include "platform/testing/case_name.h"

namespace sr {
namespace {

using testing::AngleBetween;
using testing::AnimWorld;

Transform* Find(Transform& root, std::string_view name) { return root.FindDescendant(name); }

// Largest difference in degrees between two poses over the joints of `mask`.
float PoseDistance(const Pose& a, const Pose& b, JointMask mask = kAllJoints) {
  // The worst joint counts rather than an average, so a single wrong joint fails a test. A mask
  // with no joints leaves this at 0, which reads as a perfect match.
  float worst = 0;
  for (int i = 0; i < kJointCount; ++i)
    if (mask & (JointMask{1} << i))
      worst = std::max(worst, AngleBetween(a.rotation[i], b.rotation[i]));
  return worst;
}

// Evaluates the clip into a fresh Pose, so joints it does not write keep the defaults of Pose and
// nothing from an earlier sample shows through.
Pose Sample(PoseClip clip, float seconds) {
  Pose p;
  clip(seconds, p);
  return p;
}

// BlendPose writes into its first argument. Taking `from` by value keeps the caller's pose intact,
// which the carry test needs because it compares against its base pose again afterwards.
Pose Blend(Pose from, const Pose& to, float weight, JointMask mask = kAllJoints) {
  BlendPose(from, to, weight, mask);
  return from;
}

// A runner model with the standard controller, stepped by hand (the animator is switched
// off so the frame loop does not advance it as well).
class RunnerAnimator : public ::testing::Test {
 protected:
  // The comma expression builds the joints before the Animator is added to the same object, all
  // within one initialiser because `animator` is a reference and must be bound here.
  RunnerAnimator()
      : model(w->CreateObject("Model")),
        animator((BuildFigure(model, {.meshes = false}), model.AddComponent<Animator>())) {
    animator.SetEnabled(false);
  }

  // Advances in steps of at most 1/20 s.
  void Advance(float seconds) {
    // Repeated subtraction can leave a tiny remainder, and the tolerance keeps it from becoming an
    // extra update. Advance(0.12f) makes steps of 0.05, 0.05 and about 0.02.
    while (seconds > 1e-6f) {
      const float step = std::min(seconds, 0.05f);
      animator.Update(step);
      seconds -= step;
    }
  }

  // Members are initialised in declaration order, so the world has to stand before the two
  // references to objects made in it.
  AnimWorld w;
  GameObject& model;
  Animator& animator;
};

TEST_F(RunnerAnimator, RunTriggerIsConsumedByTheTransitionItFires) {
  EXPECT_EQ(animator.currentState(), "Idle");
  animator.SetTrigger("Run");
  EXPECT_TRUE(animator.IsTriggerSet("Run"));
  // One short update is enough: currentState names the target as soon as the transition starts,
  // long before the blend is over.
  animator.Update(0.02f);
  EXPECT_EQ(animator.currentState(), "Run");
  EXPECT_FALSE(animator.IsTriggerSet("Run"));
}

TEST_F(RunnerAnimator, TriggerWaitsUntilATransitionTakesIt) {
  animator.SetTrigger("Idle");  // Idle has no way out on "Idle"
  Advance(0.5f);
  EXPECT_EQ(animator.currentState(), "Idle");
  EXPECT_TRUE(animator.IsTriggerSet("Idle"));
  animator.SetTrigger("Run");
  // Both triggers are set now, yet this update stops at Run. The next one takes the waiting
  // trigger, even though the blend into Run is still under way.
  animator.Update(0.02f);
  EXPECT_EQ(animator.currentState(), "Run");
  animator.Update(0.02f);  // the waiting trigger fires from Run
  EXPECT_EQ(animator.currentState(), "Idle");
  EXPECT_FALSE(animator.IsTriggerSet("Idle"));
}

TEST_F(RunnerAnimator, ResetTriggerWithdrawsIt) {
  animator.SetTrigger("Run");
  animator.ResetTrigger("Run");
  // Six updates give the transition ample chance to fire if the trigger were still set.
  Advance(0.3f);
  EXPECT_EQ(animator.currentState(), "Idle");
}

// A trigger and the state it should reach from Run. Several triggers may share a state, as "Dance"
// and "levelEnd" do.
struct StateCase {
  const char* trigger;
  const char* state;
};
std::ostream& operator<<(std::ostream& os, const StateCase& c) {
  return os << "trigger " << c.trigger << " -> " << c.state;
}

class RunnerStates : public RunnerAnimator, public ::testing::WithParamInterface<StateCase> {};

TEST_P(RunnerStates, TriggerFromRunLeadsToAStateWithItsOwnPose) {
  // Layer 1 carries the arms. With its weight at 0 the pose is the base layer's alone and can be
  // compared over the whole body.
  animator.SetLayerWeight(1, 0);
  animator.SetTrigger("Run");
  Advance(0.5f);
  animator.SetTrigger(GetParam().trigger);
  // Long enough for the blend to finish, short enough that a jump has not yet returned to Run by
  // itself.
  Advance(0.35f);
  EXPECT_EQ(animator.currentState(), GetParam().state);
  EXPECT_FALSE(animator.IsInTransition());
  // The pose on screen is the state's own, not the stand or the run it came from.
  const float t = animator.stateTime();
  // Both references are sampled at the state's own time, so a difference comes from the motion and
  // not from comparing two moments.
  EXPECT_GT(PoseDistance(animator.pose(), Sample(poses::Idle, t)), 15.0f);
  EXPECT_GT(PoseDistance(animator.pose(), Sample(poses::Run, t)), 15.0f);
  // And it is on the figure's joints.
  const Transform* knee = Find(model.transform(), "LowerLegR");
  // Stops the test here, since the next line dereferences the pointer.
  ASSERT_NE(knee, nullptr);
  EXPECT_LT(AngleBetween(knee->localRotation(), animator.pose()[Joint::LowerLegR]), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Triggers, RunnerStates,
                         ::testing::Values(StateCase{"Dance", "Dance"},
                                           StateCase{"levelEnd", "Dance"},
                                           StateCase{"Fail", "Fail"},
                                           StateCase{"StackyJump", "Jump"},
                                           StateCase{"RampJump", "Jump"}),
                         PrintedCaseName());

TEST(ProceduralPoses, EveryMotionLooksDifferentFromEveryOther) {
  const std::pair<const char*, PoseClip> clips[] = {{"idle", poses::Idle},   {"run", poses::Run},
                                                    {"dance", poses::Dance}, {"fail", poses::Fail},
                                                    {"jump", poses::Jump},   {"sit", poses::Sit}};
  for (const auto& [nameA, a] : clips) {
    for (const auto& [nameB, b] : clips) {
      // Skips a clip against itself, which would measure 0. Other pairs are visited in both
      // orders.
      if (a == b) continue;
      EXPECT_GT(PoseDistance(Sample(a, 0.3f), Sample(b, 0.3f)), 10.0f) << nameA << " vs " << nameB;
    }
  }
}

TEST(ProceduralPoses, LoopingMotionsRepeatWithTheirCycle) {
  const std::tuple<const char*, PoseClip, float> loops[] = {
      {"idle", poses::Idle, poses::kIdleCycle},
      {"run", poses::Run, poses::kRunCycle},
      {"dance", poses::Dance, poses::kDanceCycle},
      {"carry", poses::Carry, poses::kCarryCycle}};
  for (const auto& [name, clip, cycle] : loops) {
    // The small tolerance absorbs float rounding in the later sample time. The start at 0.13 s
    // tests the repeat away from the cycle's first instant.
    EXPECT_LT(PoseDistance(Sample(clip, 0.13f), Sample(clip, 0.13f + cycle)), 0.05f) << name;
    // A clip that stood still would pass the repeat check, so a quarter of a cycle must also turn
    // some joint by more than a degree.
    EXPECT_GT(PoseDistance(Sample(clip, 0.0f), Sample(clip, cycle * 0.25f)), 1.0f)
        << name << " moves";
  }
}

struct BlendCase {
  float elapsed;  // seconds since the Run trigger fired
};
std::ostream& operator<<(std::ostream& os, const BlendCase& c) {
  return os << c.elapsed << " s";
}

class RunnerBlend : public RunnerAnimator, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(RunnerBlend, PoseMovesFromIdleToRunOverTheTransitionTime) {
  animator.SetLayerWeight(1, 0);
  Advance(0.3f);
  animator.SetTrigger("Run");
  Advance(GetParam().elapsed);
  const float e = GetParam().elapsed;
  // Has to match the length of the Idle to Run transition in the standard controller.
  const float duration = 0.2f;
  if (e < duration) {
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_NEAR(animator.transitionProgress(), e / duration, 1e-4f);
  } else {
    EXPECT_FALSE(animator.IsInTransition());
  }
  // Idle's clock keeps running during the blend while Run's starts at the trigger. For e = 0.1 the
  // weight is 0.5, halfway between Idle at 0.4 s and Run at 0.1 s. For e = 0.25 the ratio 1.25 is
  // capped at 1, which is pure Run.
  const Pose expected =
      Blend(Sample(poses::Idle, 0.3f + e), Sample(poses::Run, e), std::min(e / duration, 1.0f));
  EXPECT_LT(PoseDistance(animator.pose(), expected), 0.05f);
  // PoseDistance looks at rotations alone, so the root offset needs its own check.
  EXPECT_NEAR(animator.pose().rootOffset.y, expected.rootOffset.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Times, RunnerBlend,
                         ::testing::Values(BlendCase{0.05f}, BlendCase{0.1f}, BlendCase{0.15f},
                                           BlendCase{0.25f}),
                         PrintedCaseName());

TEST_F(RunnerAnimator, RunSpeedAtOrBelowZeroStandsAndOneRuns) {
  animator.SetLayerWeight(1, 0);
  animator.SetTrigger("Run");
  Advance(0.4f);
  for (const float speed : {-1.0f, 0.0f, 0.5f, 1.0f}) {
    animator.SetFloat("runSpeed", speed);
    // A step of zero applies the new speed without moving the clock, so the pose can be compared
    // at the time read on the next line.
    animator.Update(0);
    const float t = animator.stateTime();
    // The speed acts as a blend weight inside the Run state: -1 and 0 give Idle, 0.5 gives the
    // halfway pose and 1 gives Run.
    const Pose expected =
        Blend(Sample(poses::Idle, t), Sample(poses::Run, t), Clamp(speed, 0.0f, 1.0f));
    EXPECT_LT(PoseDistance(animator.pose(), expected), 0.05f) << "runSpeed " << speed;
  }
  // Standing at speed 0 is a blend, not a transition, so the state name has not changed.
  EXPECT_EQ(animator.currentState(), "Run");
}

class CarryWeight : public RunnerAnimator, public ::testing::WithParamInterface<float> {};

TEST_P(CarryWeight, CarryLayerOverridesTheArmsByItsWeight) {
  const float weight = GetParam();
  animator.SetLayerWeight(1, weight);
  Advance(0.4f);
  const Pose base = Sample(poses::Idle, 0.4f);
  // Carry is sampled at the same 0.4 s as Idle because both layers have run since creation. A
  // weight of 0.5 puts the masked joints halfway between the two poses.
  const Pose expected = Blend(base, Sample(poses::Carry, 0.4f), weight, kCarryJoints);
  EXPECT_LT(PoseDistance(animator.pose(), expected), 0.05f) << "weight " << weight;
  // The complement of the mask must match the base at full weight too, or the carry layer is
  // leaking into other joints.
  EXPECT_LT(PoseDistance(animator.pose(), base, kAllJoints & ~kCarryJoints), 0.05f)
      << "the legs, hips and head follow the base layer alone";
}

INSTANTIATE_TEST_SUITE_P(Weights, CarryWeight, ::testing::Values(0.0f, 0.5f, 1.0f),
                         [](const auto& info) { return CaseName("weight", info.param); });

TEST_F(RunnerAnimator, LayerWeightsAreClampedAndBaseLayerAlwaysPlays) {
  animator.SetLayerWeight(1, 3);
  EXPECT_EQ(animator.GetLayerWeight(1), 1);
  animator.SetLayerWeight(1, -2);
  EXPECT_EQ(animator.GetLayerWeight(1), 0);
  // A stopped runner gets layer 0's weight set to 0: it must not drop into its rest pose.
  animator.SetLayerWeight(0, 0);
  // The stored weight really is 0. The pose check below shows that the base layer plays in full
  // regardless.
  EXPECT_EQ(animator.GetLayerWeight(0), 0);
  animator.SetTrigger("Fail");
  Advance(1.5f);
  // After 1.5 s the fall is expected to be over and holding its final pose, hence the sample at
  // kFailLength rather than at the elapsed time.
  EXPECT_LT(PoseDistance(animator.pose(), Sample(poses::Fail, poses::kFailLength),
                         kAllJoints & ~kCarryJoints),
            0.05f);
}

TEST_F(RunnerAnimator, JumpLandsBackInRun) {
  animator.SetTrigger("Run");
  Advance(0.3f);
  animator.SetTrigger("StackyJump");
  Advance(poses::kJumpLength * 0.5f);
  EXPECT_EQ(animator.currentState(), "Jump");
  // Passes the end of the jump by 0.1 s. No trigger is set, so the return to Run comes from the
  // jump running out.
  Advance(poses::kJumpLength * 0.5f + 0.1f);
  EXPECT_EQ(animator.currentState(), "Run");
}

TEST_F(RunnerAnimator, AnotherFailDoesNotRestartTheFall) {
  animator.SetTrigger("Fail");
  Advance(0.5f);
  animator.SetTrigger("Fail");
  Advance(0.1f);
  EXPECT_EQ(animator.currentState(), "Fail");
  // 0.5 + 0.1 s shows one unbroken clock. A restart at the second trigger would read about 0.1.
  EXPECT_NEAR(animator.stateTime(), 0.6f, 1e-3f);
}

TEST_F(RunnerAnimator, InterruptedBlendCarriesOnFromThePoseOnScreen) {
  animator.SetTrigger("Run");
  Advance(0.1f);
  ASSERT_TRUE(animator.IsInTransition());
  // A copy, so the update below cannot change what it is compared with.
  const Pose onScreen = animator.pose();
  animator.SetTrigger("Fail");
  // Takes the new transition with no time passing, so Fail has no weight yet. The pose must still
  // equal the half-finished mix of Idle and Run; blending from either pure state would show as a
  // jump.
  animator.Update(0);
  EXPECT_EQ(animator.currentState(), "Fail");
  EXPECT_LT(PoseDistance(animator.pose(), onScreen), 0.01f) << "no jump at the interruption";
  Advance(0.5f);
  // Layer 1 keeps its starting weight in this test, so the arms are left out of the comparison.
  EXPECT_LT(PoseDistance(animator.pose(), Sample(poses::Fail, animator.stateTime()),
                         kAllJoints & ~kCarryJoints),
            0.05f);
}

TEST_F(RunnerAnimator, UnknownParameterIsIgnoredWithOneWarningPerName) {
  // "Jump" names a state, but the triggers leading to it have other names.
  animator.SetTrigger("Jump");
  animator.SetTrigger("Jump");
  animator.SetFloat("speed", 2);
  animator.SetFloat("Run", 1);  // a trigger, not a float
  EXPECT_EQ(animator.GetFloat("speed"), 0);
  Advance(0.2f);
  EXPECT_EQ(animator.currentState(), "Idle");
  // The four setter calls involve three distinct names, "Jump", "speed" and "Run", and reading
  // "speed" adds no further warning.
  ASSERT_EQ(w.log().size(), 3u);
  EXPECT_EQ(
      w.log()[0],
      "warning: Animator on \"Model\" has no trigger parameter \"Jump\"; the call is ignored.");
}

TEST(AnimatorController, TransitionToAMissingStateIsReportedOnCreation) {
  AnimWorld w;
  auto controller = std::make_shared<AnimatorController>();
  controller->name = "Broken";
  controller->parameters.push_back({"Go", ParameterKind::Trigger, 0});
  AnimatorLayer layer;
  // The layer holds the single state "A", so the transition added next points at a name that
  // cannot be resolved.
  layer.states.push_back({"A", {{poses::Idle, 0}}, "", 1, true, 1});
  layer.transitions.push_back(
      {"A", "B", {{AnimatorCondition::Kind::Trigger, "Go", 0}}, -1, 0.1f, false});
  controller->layers.push_back(layer);
  GameObject& o = w->CreateObject("o");
  Animator& animator = o.AddComponent<Animator>(controller);
  // The warning is there before the first update, so it comes from adding the component and not
  // from trying the transition.
  ASSERT_EQ(w.log().size(), 1u);
  EXPECT_NE(w.log()[0].find("\"A\" to \"B\""), std::string::npos) << w.log()[0];
  // Satisfies the broken transition's condition. The animator must stay in "A" rather than enter a
  // state that does not exist.
  animator.SetTrigger("Go");
  animator.Update(0.1f);
  EXPECT_EQ(animator.currentState(), "A");
}

struct FloatCase {
  float value;
  const char* state;
};
std::ostream& operator<<(std::ostream& os, const FloatCase& c) {
  return os << "x = " << c.value << " -> " << c.state;
}

class FloatConditions : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatConditions, StateFollowsTheThresholds) {
  AnimWorld w;
  auto controller = std::make_shared<AnimatorController>();
  // "on" starts true, so the value of x alone decides in these cases.
  controller->parameters = {{"x", ParameterKind::Float, 0}, {"on", ParameterKind::Bool, 1}};
  AnimatorLayer layer;
  for (const char* name : {"Rest", "High", "Low"})
    layer.states.push_back({name, {{poses::Idle, 0}}, "", 1, true, 1});
  using K = AnimatorCondition::Kind;
  // Conditions within one transition must hold together. The comparison is strict: 0.6 reaches
  // High, while exactly 0.5 stays in Rest, just as -0.5 does for Low.
  layer.transitions.push_back(
      {"Rest", "High", {{K::Greater, "x", 0.5f}, {K::IsTrue, "on", 0}}, -1, 0, false});
  layer.transitions.push_back({"Rest", "Low", {{K::Less, "x", -0.5f}}, -1, 0, false});
  controller->layers.push_back(layer);
  Animator& animator = w->CreateObject("o").AddComponent<Animator>(controller);
  animator.SetFloat("x", GetParam().value);
  animator.Update(0.1f);
  EXPECT_EQ(animator.currentState(), GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(Values, FloatConditions,
                         ::testing::Values(FloatCase{0.6f, "High"}, FloatCase{0.5f, "Rest"},
                                           FloatCase{0.0f, "Rest"}, FloatCase{-0.5f, "Rest"},
                                           FloatCase{-0.6f, "Low"}),
                         PrintedCaseName());

TEST(FloatConditionsBool, FalseBoolBlocksTheTransition) {
  AnimWorld w;
  auto controller = std::make_shared<AnimatorController>();
  // x starts at 1, above the 0.5 threshold, which leaves the bool as the one thing holding the
  // transition back.
  controller->parameters = {{"x", ParameterKind::Float, 1}, {"on", ParameterKind::Bool, 0}};
  AnimatorLayer layer;
  for (const char* name : {"Rest", "High"})
    layer.states.push_back({name, {{poses::Idle, 0}}, "", 1, true, 1});
  using K = AnimatorCondition::Kind;
  layer.transitions.push_back(
      {"Rest", "High", {{K::Greater, "x", 0.5f}, {K::IsTrue, "on", 0}}, -1, 0, false});
  controller->layers.push_back(layer);
  Animator& animator = w->CreateObject("o").AddComponent<Animator>(controller);
  animator.Update(0.1f);
  EXPECT_EQ(animator.currentState(), "Rest");
  animator.SetBool("on", true);
  animator.Update(0.1f);
  EXPECT_EQ(animator.currentState(), "High");
}

// Lifts its object in the late tick, as the character model does after a jump impact.
class Lifter : public Component {
 protected:
  // Adds to the position it finds, so the lift accumulates unless something resets the height
  // between frames.
  void OnLateTick() override {
    Vec3 p = transform().position();
    transform().SetPosition({p.x, p.y + 0.5f, p.z});
  }
};

TEST(AnimatorInWorld, RootPlacementIsRewrittenEachFrameSoLateLiftsDoNotPileUp) {
  AnimWorld w;
  GameObject& runner = w->CreateObject("Runner");
  GameObject& model = w->CreateObject("Model", &runner.transform());
  model.transform().SetLocalPosition({0, 0.2f, 0});
  BuildFigure(model, {.meshes = false});
  Animator& animator = model.AddComponent<Animator>();
  model.AddComponent<Lifter>();
  w.Step(10);
  // Ten frames leave a single lift of 0.5 on top of the placement and the pose's root offset.
  // Without the rewrite the lifts would add up to 5.
  EXPECT_NEAR(model.transform().localPosition().y, 0.2f + animator.pose().rootOffset.y + 0.5f,
              1e-4f);
}

TEST(AnimatorInWorld, FrameTicksDriveTheJointsAndADisabledAnimatorHoldsThem) {
  AnimWorld w;
  GameObject& model = w->CreateObject("Model");
  BuildFigure(model, {.meshes = false});
  Animator& animator = model.AddComponent<Animator>();
  animator.SetTrigger("Run");
  Transform& leg = *Find(model.transform(), "UpperLegR");
  w.Step(5);
  const Quat before = leg.localRotation();
  w.Step(5);
  EXPECT_EQ(animator.currentState(), "Run");
  EXPECT_GT(AngleBetween(before, leg.localRotation()), 1.0f);
  animator.SetEnabled(false);
  const Quat held = leg.localRotation();
  w.Step(10);
  // Exact equality is intended: with the animator off, nothing writes the joint.
  EXPECT_EQ(leg.localRotation(), held);
}

}  // namespace
}  // namespace sr
