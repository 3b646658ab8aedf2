/*
 * Builds the two ready-made controllers as plain data; nothing here plays them. Each call fills a
 * fresh AnimatorController with parameters first, then layers whose states and transitions refer
 * to each other and to the parameters by name, and hands it back as shared and const. Because the
 * links are strings, renaming a state or trigger means changing every place that spells it. On and
 * Single keep the tables short.
 */
#include "platform/anim/animator_controller.h"

namespace sr {
namespace {

AnimatorCondition On(std::string trigger) {
  return {AnimatorCondition::Kind::Trigger, std::move(trigger), 0};
}

// A single motion needs no blend parameter, so its threshold of 0 has nothing to be compared with.
AnimatorState Single(std::string name, PoseClip clip, float length, bool loop) {
  AnimatorState state;
  state.name = std::move(name);
  state.motions = {{clip, 0}};
  state.length = length;
  state.loop = loop;
  return state;
}

}  // namespace

std::shared_ptr<const AnimatorController> RunnerController() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "Runner";
  // Every trigger used in a condition below must be declared here, since a condition on an unknown
  // parameter never holds.
  for (const char* trigger : {"Run", "Dance", "Fail", "levelEnd", "StackyJump", "RampJump", "Idle"})
    c->parameters.push_back({trigger, ParameterKind::Trigger, 0});
  c->parameters.push_back({"runSpeed", ParameterKind::Float, 1});

  AnimatorLayer base;
  base.name = "Base";
  base.states.push_back(Single("Idle", poses::Idle, poses::kIdleCycle, true));
  AnimatorState run;
  run.name = "Run";
  // A stopped runner (runSpeed 0 or the −1 the movement writes) stands; 1 runs.
  run.motions = {{poses::Idle, 0}, {poses::Run, 1}};
  run.blendParameter = "runSpeed";
  run.length = poses::kRunCycle;
  base.states.push_back(run);
  base.states.push_back(Single("Dance", poses::Dance, poses::kDanceCycle, true));
  base.states.push_back(Single("Fail", poses::Fail, poses::kFailLength, false));
  base.states.push_back(Single("Jump", poses::Jump, poses::kJumpLength, false));

  auto& t = base.transitions;
  // Dance and Fail have no exits of their own. A dancing runner can still fail through this entry,
  // while Fail cannot restart itself and so is final.
  t.push_back({kAnyState, "Fail", {On("Fail")}, -1, 0.2f, false});
  for (const char* from : {"Idle", "Run", "Jump"}) {
    t.push_back({from, "Dance", {On("Dance")}, -1, 0.3f, false});
    t.push_back({from, "Dance", {On("levelEnd")}, -1, 0.3f, false});
    t.push_back({from, "Jump", {On("StackyJump")}, -1, 0.1f, false});
    t.push_back({from, "Jump", {On("RampJump")}, -1, 0.1f, false});
  }
  t.push_back({"Idle", "Run", {On("Run")}, -1, 0.2f, false});
  t.push_back({"Run", "Idle", {On("Idle")}, -1, 0.3f, false});
  // Without conditions, exit time 1 alone decides: the jump plays one whole kJumpLength, then
  // blends into Run over 0.2 seconds.
  t.push_back({"Jump", "Run", {}, 1, 0.2f, false});
  c->layers.push_back(std::move(base));

  AnimatorLayer carry;
  carry.name = "Carry";
  carry.mask = kCarryJoints;
  // The sole state of a layer without transitions, so the layer's weight is what shows or hides
  // it.
  carry.states.push_back(Single("Carry", poses::Carry, poses::kCarryCycle, true));
  c->layers.push_back(std::move(carry));
  return c;
}

std::shared_ptr<const AnimatorController> SeatedController() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "Seated";
  c->parameters.push_back({"Idle", ParameterKind::Trigger, 0});
  AnimatorLayer base;
  base.name = "Base";
  AnimatorState seated = Single("Seated", poses::Sit, poses::kSitCycle, true);
  seated.speed = 0;  // the seated pose, still, until the idle motion starts
  base.states.push_back(seated);
  base.states.push_back(Single("SitIdle", poses::Sit, poses::kSitCycle, true));
  base.transitions.push_back({"Seated", "SitIdle", {On("Idle")}, -1, 0.5f, false});
  c->layers.push_back(std::move(base));
  return c;
}

}  // namespace sr
