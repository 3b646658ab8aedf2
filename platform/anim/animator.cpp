/*
 * Runs a layered state machine over an animator controller and writes the resulting pose to the
 * joints. SetController compiles names into indices once; after that, each Update steps every
 * layer that has states, firing at most one transition per layer, and then Apply samples and mixes
 * the layers. Parameter values of all kinds sit in one float array that the setters write, Holds
 * tests and Fire clears. Rest rotations recorded by Rebind are the base on which poses are
 * applied, so binding precedes the first step.
 */
#include "platform/anim/animator.h"

#include <algorithm>

#include "platform/core/world.h"

namespace sr {
namespace {

int FindState(const AnimatorLayer& layer, std::string_view name) {
  for (std::size_t i = 0; i < layer.states.size(); ++i)
    if (layer.states[i].name == name) return static_cast<int>(i);
  return -1;
}

const char* KindName(ParameterKind kind) {
  switch (kind) {
    case ParameterKind::Float:
      return "float";
    case ParameterKind::Bool:
      return "bool";
    case ParameterKind::Trigger:
      return "trigger";
  }
  return "";
}

// Gives the kind a condition needs its parameter to have, so a bool test does not match a float of
// the same name.
ParameterKind KindTested(AnimatorCondition::Kind kind) {
  switch (kind) {
    case AnimatorCondition::Kind::Trigger:
      return ParameterKind::Trigger;
    case AnimatorCondition::Kind::Greater:
    case AnimatorCondition::Kind::Less:
      return ParameterKind::Float;
    case AnimatorCondition::Kind::IsTrue:
    case AnimatorCondition::Kind::IsFalse:
      return ParameterKind::Bool;
  }
  return ParameterKind::Float;
}

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
  SetController(std::move(controller));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  // A null controller becomes an empty one, so the other methods can dereference controller_
  // without a check.
  controller_ = controller ? std::move(controller) : std::make_shared<const AnimatorController>();
  Compile();
}

// Discards parameter values and layer progress as well as the old transitions, so a change of
// controller starts afresh.
void Animator::Compile() {
  const AnimatorController& c = *controller_;
  values_.clear();
  // Stays parallel to the controller's parameters, so an index from FindParameter is valid here.
  // Triggers start unset whatever default they declare.
  for (const AnimatorParameter& p : c.parameters)
    values_.push_back(p.kind == ParameterKind::Trigger ? 0.0f : p.defaultValue);
  layers_.assign(c.layers.size(), LayerRun{});
  for (std::size_t l = 0; l < c.layers.size(); ++l) {
    const AnimatorLayer& layer = c.layers[l];
    LayerRun& run = layers_[l];
    run.weight = Clamp(layer.defaultWeight, 0.0f, 1.0f);
    if (layer.states.empty())
      Warn("Animator controller \"" + c.name + "\" has a layer without states.");
    // Transitions from any state are tested first, then the others in their listed order.
    for (const bool anyPass : {true, false}) {
      for (const AnimatorTransition& t : layer.transitions) {
        if ((t.from == kAnyState) != anyPass) continue;
        const int from = anyPass ? -1 : FindState(layer, t.from);
        const int to = FindState(layer, t.to);
        if ((!anyPass && from < 0) || to < 0) {
          Warn("Animator controller \"" + c.name + "\" has a transition from \"" + t.from +
               "\" to \"" + t.to + "\" between states it does not have; it never fires.");
          continue;
        }
        CompiledTransition compiled{
            from, to, {}, t.exitTime, std::max(t.duration, 0.0f), t.canTransitionToSelf};
        for (const AnimatorCondition& condition : t.conditions) {
          const int parameter = FindParameter(condition.parameter, KindTested(condition.kind));
          if (parameter < 0)
            Warn("Animator controller \"" + c.name + "\" tests the " +
                 KindName(KindTested(condition.kind)) + " \"" + condition.parameter +
                 "\", which it does not declare; that transition never fires.");
          // A condition on an undeclared parameter is kept with index -1, which makes Holds
          // refuse. Dropping it would let the transition fire on its remaining conditions.
          compiled.conditions.push_back({condition.kind, parameter, condition.threshold});
        }
        run.transitions.push_back(std::move(compiled));
      }
    }
  }
}

// Before OnCreate the messages are queued, because SetController can run from the constructor;
// OnCreate then logs the queue.
void Animator::Warn(std::string text) const {
  if (live_)
    world().log().Warning(text);
  else
    problems_.push_back(std::move(text));
}

int Animator::FindParameter(std::string_view name, ParameterKind kind) const {
  const auto& parameters = controller_->parameters;
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name && parameters[i].kind == kind) return static_cast<int>(i);
  return -1;
}

int Animator::Lookup(std::string_view name, ParameterKind kind) const {
  const int index = FindParameter(name, kind);
  // Warns once per name, so a call repeated every frame does not flood the log. The kind is not
  // part of the check: a name reported as a missing float is not reported again as a missing bool.
  if (index < 0 && std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
    warned_.emplace_back(name);
    Warn("Animator on \"" + gameObject().name() + "\" has no " + KindName(kind) + " parameter \"" +
         std::string(name) + "\"; the call is ignored.");
  }
  return index;
}

void Animator::SetTrigger(std::string_view name) {
  // Emitted before the lookup, so the trace also records triggers the controller does not declare.
  if (live_) world().trace().Emit("animator", {{"object", gameObject().name()}, {"trigger", name}});
  // Stays set across updates until a transition that tests it fires or ResetTrigger clears it.
  if (const int i = Lookup(name, ParameterKind::Trigger); i >= 0) values_[i] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
  if (const int i = Lookup(name, ParameterKind::Trigger); i >= 0) values_[i] = 0;
}
bool Animator::IsTriggerSet(std::string_view name) const {
  const int i = Lookup(name, ParameterKind::Trigger);
  return i >= 0 && values_[i] != 0;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (const int i = Lookup(name, ParameterKind::Float); i >= 0) values_[i] = value;
}
float Animator::GetFloat(std::string_view name) const {
  const int i = Lookup(name, ParameterKind::Float);
  return i >= 0 ? values_[i] : 0.0f;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (const int i = Lookup(name, ParameterKind::Bool); i >= 0) values_[i] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
  const int i = Lookup(name, ParameterKind::Bool);
  return i >= 0 && values_[i] != 0;
}

// An index out of range is ignored. Layer 0 is the base pose and Apply does not read its weight,
// so a change matters from layer 1 up.
void Animator::SetLayerWeight(int layer, float weight) {
  if (layer >= 0 && layer < layerCount()) layers_[layer].weight = Clamp(weight, 0.0f, 1.0f);
}
float Animator::GetLayerWeight(int layer) const {
  return layer >= 0 && layer < layerCount() ? layers_[layer].weight : 0.0f;
}

std::string_view Animator::currentState(int layer) const {
  if (layer < 0 || layer >= layerCount()) return {};
  const auto& states = controller_->layers[layer].states;
  return states.empty() ? std::string_view{} : std::string_view(states[layers_[layer].state].name);
}
bool Animator::IsInTransition(int layer) const {
  // A positive blendDuration is the mark of a running blend; Step sets it back to 0 at the end.
  return layer >= 0 && layer < layerCount() && layers_[layer].blendDuration > 0;
}
float Animator::transitionProgress(int layer) const {
  // Also the answer for a layer that does not exist.
  if (!IsInTransition(layer)) return 1;
  const LayerRun& run = layers_[layer];
  // 0.1 seconds into a 0.4 second blend gives 0.25.
  return Clamp(run.blendElapsed / run.blendDuration, 0.0f, 1.0f);
}
float Animator::stateTime(int layer) const {
  return layer >= 0 && layer < layerCount() ? layers_[layer].time : 0.0f;
}

void Animator::OnCreate() {
  live_ = true;
  for (const std::string& problem : problems_) world().log().Warning(problem);
  problems_.clear();
  Rebind();
}

void Animator::OnTick() {
  Update(world().time().deltaTime());
}

// Takes the current joint rotations and root position as the rest pose, so call it while the model
// stands at rest; in mid-animation it would record the animated pose, and later poses would be
// added on top of that.
void Animator::Rebind() {
  Transform& root = transform();
  for (int i = 0; i < kJointCount; ++i) {
    Transform* joint = root.FindDescendant(JointName(static_cast<Joint>(i)));
    // A joint that is not found keeps an empty Ref and is skipped by Apply.
    joints_[i] = joint ? Ref<GameObject>(joint->gameObject()) : Ref<GameObject>();
    restRotation_[i] = joint ? joint->localRotation() : Quat(1, 0, 0, 0);
  }
  restRootPosition_ = root.localPosition();
  bound_ = true;
}

void Animator::Update(float seconds) {
  if (!bound_) Rebind();
  // Negative time counts as zero, but speed is used as it is.
  const float scaled = std::max(seconds, 0.0f) * speed;
  for (int l = 0; l < layerCount(); ++l)
    if (!controller_->layers[l].states.empty()) Step(l, scaled);
  Apply();
}

// Decides whether a transition may fire now; source state, exit time and every condition must all
// agree. With no conditions and a negative exit time, a matching source is enough.
bool Animator::Holds(const CompiledTransition& t, const LayerRun& run) const {
  if (t.from < 0) {
    if (t.to == run.state && !t.canTransitionToSelf) return false;
  } else if (t.from != run.state) {
    return false;
  }
  if (t.exitTime >= 0) {
    // The layer index comes from the address of run, so run must be an element of layers_ and not
    // a copy.
    const float length = controller_->layers[&run - layers_.data()].states[run.state].length;
    // Time is not wrapped for loops: with length 2 and exit time 0.9 this blocks until 1.8
    // seconds, and later loops pass at once. A state of zero length does not wait.
    if (length > 0 && run.time / length < t.exitTime) return false;
  }
  for (const CompiledCondition& c : t.conditions) {
    if (c.parameter < 0) return false;
    const float v = values_[c.parameter];
    switch (c.kind) {
      case AnimatorCondition::Kind::Trigger:
      case AnimatorCondition::Kind::IsTrue:
        if (v == 0) return false;
        break;
      case AnimatorCondition::Kind::IsFalse:
        if (v != 0) return false;
        break;
      case AnimatorCondition::Kind::Greater:
        // Written as a negated comparison, so a NaN value fails the test instead of passing it.
        if (!(v > c.threshold)) return false;
        break;
      case AnimatorCondition::Kind::Less:
        if (!(v < c.threshold)) return false;
        break;
    }
  }
  return true;
}

void Animator::Fire(LayerRun& run, const CompiledTransition& t) {
  // Clears the triggers this transition tested and leaves others set. Layers step in order, so a
  // trigger used up by layer 0 is already unset when layer 1 is tested. Holds has refused index
  // -1, so the indexing is valid.
  for (const CompiledCondition& c : t.conditions)
    if (c.kind == AnimatorCondition::Kind::Trigger) values_[c.parameter] = 0;
  const int layerIndex = static_cast<int>(&run - layers_.data());
  if (run.blendDuration > 0) {
    // Interrupted mid-blend: carry on from the pose on screen.
    SampleLayer(layerIndex, run.frozen);
    run.frozenSource = true;
    run.previous = -1;
  } else {
    run.frozenSource = false;
    run.previous = run.state;
    run.previousTime = run.time;
  }
  run.state = t.to;
  run.time = 0;
  run.blendElapsed = 0;
  run.blendDuration = t.duration;
  // A zero duration is a hard cut, so no source pose is kept.
  if (t.duration <= 0) {
    run.previous = -1;
    run.frozenSource = false;
  }
}

void Animator::Step(int layerIndex, float seconds) {
  LayerRun& run = layers_[layerIndex];
  for (const CompiledTransition& t : run.transitions) {
    if (Holds(t, run)) {
      Fire(run, t);
      // One transition per layer and update, so a chain of states takes several updates to pass
      // through.
      break;
    }
  }
  const auto& states = controller_->layers[layerIndex].states;
  // Runs after the transition, so a state entered in a 0.02 second update at speed 1 already
  // stands at 0.02.
  run.time += seconds * states[run.state].speed;
  if (run.blendDuration > 0) {
    // The outgoing state keeps moving during the blend, unless its pose was frozen.
    if (run.previous >= 0) run.previousTime += seconds * states[run.previous].speed;
    run.blendElapsed += seconds;
    if (run.blendElapsed >= run.blendDuration) {
      run.blendDuration = 0;
      run.previous = -1;
      run.frozenSource = false;
    }
  }
}

void Animator::SampleState(int layerIndex, int stateIndex, float time, Pose& out) const {
  const AnimatorState& state = controller_->layers[layerIndex].states[stateIndex];
  const auto& motions = state.motions;
  if (motions.empty()) {
    out = Pose();
    return;
  }
  // Looping clips repeat by themselves; one-shot clips hold their end.
  const float phase = state.loop ? time : std::min(time, state.length);
  // Without a blend parameter the first motion plays alone, even if more are listed.
  if (motions.size() == 1 || state.blendParameter.empty()) {
    motions.front().clip(phase, out);
    return;
  }
  const int parameter = FindParameter(state.blendParameter, ParameterKind::Float);
  // An undeclared parameter falls back to the first threshold, which selects the first motion.
  const float v = parameter >= 0 ? values_[parameter] : motions.front().threshold;
  if (v <= motions.front().threshold) {
    motions.front().clip(phase, out);
    return;
  }
  if (v >= motions.back().threshold) {
    motions.back().clip(phase, out);
    return;
  }
  // Expects thresholds in ascending order. The value lies strictly between the first and last
  // here, so the search ends inside the list and the divisor is positive. With thresholds 0, 2 and
  // 6 and a value of 3, the second and third motions mix at (3 - 2) / (6 - 2) = 0.25.
  std::size_t upper = 1;
  while (motions[upper].threshold <= v) ++upper;
  const auto& a = motions[upper - 1];
  const auto& b = motions[upper];
  Pose other;
  a.clip(phase, out);
  b.clip(phase, other);
  BlendPose(out, other, (v - a.threshold) / (b.threshold - a.threshold));
}

void Animator::SampleLayer(int layerIndex, Pose& out) const {
  const LayerRun& run = layers_[layerIndex];
  if (run.blendDuration <= 0) {
    SampleState(layerIndex, run.state, run.time, out);
    return;
  }
  Pose target;
  SampleState(layerIndex, run.state, run.time, target);
  if (run.frozenSource)
    out = run.frozen;
  else
    SampleState(layerIndex, run.previous, run.previousTime, out);
  // The weight needs no clamp, because Step ends the blend as soon as elapsed time reaches the
  // duration.
  BlendPose(out, target, run.blendElapsed / run.blendDuration);
}

void Animator::Apply() {
  // Without a base layer the joints are left untouched, even if higher layers have states.
  if (layerCount() == 0 || controller_->layers[0].states.empty()) return;
  SampleLayer(0, output_);
  for (int l = 1; l < layerCount(); ++l) {
    const LayerRun& run = layers_[l];
    if (run.weight <= 0 || controller_->layers[l].states.empty()) continue;
    Pose layerPose;
    SampleLayer(l, layerPose);
    // Later layers go over the result so far, so their order matters; the mask is the layer's own.
    BlendPose(output_, layerPose, run.weight, controller_->layers[l].mask);
  }
  // The pose holds rotations relative to rest, so each is multiplied onto the recorded one.
  // Starting from rest every time keeps them from piling up from frame to frame.
  for (int i = 0; i < kJointCount; ++i)
    if (GameObject* joint = joints_[i].get())
      joint->transform().SetLocalRotation(restRotation_[i] * output_.rotation[i]);
  if (writeRootPosition) {
    Transform& root = transform();
    // The offset is scaled and turned with the root and then added to the recorded position, so
    // while writeRootPosition is set, a local position given to the root elsewhere is overwritten
    // at the next update.
    root.SetLocalPosition(restRootPosition_ +
                          root.localRotation() * (output_.rootOffset * root.localScale()));
  }
}

}  // namespace sr
