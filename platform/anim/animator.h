#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace sr {

// Plays an AnimatorController on the figure under its scene object: every frame tick it
// advances each layer's state machine by the frame time, blends states over their transition
// times and layers by their weights, and writes the joints' local rotations (joints are the
// descendants named after them, see JointName) and its own object's local position (rest
// position + the pose's root offset). A disabled animator holds the figure where it is.
//
// Triggers stay set until a transition consumes them or ResetTrigger clears them. Setting a
// parameter the controller does not declare is ignored, with one warning per name.
class Animator : public Component {
 public:
  explicit Animator(std::shared_ptr<const AnimatorController> controller = RunnerController());

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController& controller() const { return *controller_; }

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

  int layerCount() const { return static_cast<int>(layers_.size()); }
  // Weights are clamped to [0, 1]. Layer 0 is the ground every other layer blends onto, so
  // its weight is kept and reported but always plays in full (an empty base would leave
  // the figure in its rest pose).
  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer) const;

  // The state a layer is in, or blending into; empty for a layer the controller lacks.
  std::string_view currentState(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  // Progress of the layer's running transition in [0, 1]; 1 when none runs.
  float transitionProgress(int layer = 0) const;
  // Phase seconds the layer has spent in its current state.
  float stateTime(int layer = 0) const;

  // The pose written last.
  const Pose& pose() const { return output_; }

  // Finds the joints again and takes their present placement as the rest pose.
  void Rebind();
  // Advances by `seconds` of game time and writes the pose; the frame tick calls it.
  void Update(float seconds);

  float speed = 1;  // multiplies the game time the animator plays
  // Off: the animator leaves its own object's position alone (the root offset is dropped).
  bool writeRootPosition = true;

 protected:
  void OnCreate() override;
  void OnTick() override;

 private:
  struct CompiledCondition {
    AnimatorCondition::Kind kind;
    int parameter;  // -1: unknown, never holds
    float threshold;
  };
  struct CompiledTransition {
    int from;  // -1: any state
    int to;
    std::vector<CompiledCondition> conditions;
    float exitTime;
    float duration;
    bool canTransitionToSelf;
  };
  struct LayerRun {
    int state = 0;
    float time = 0;     // phase seconds in `state`
    int previous = -1;  // state blended out of; -1 when blending from `frozen`
    float previousTime = 0;
    bool frozenSource = false;  // an interrupted blend continues from a snapshot
    Pose frozen;
    float blendElapsed = 0;
    float blendDuration = 0;  // 0: no transition running
    float weight = 1;
    std::vector<CompiledTransition> transitions;
  };

  int FindParameter(std::string_view name, ParameterKind kind) const;
  // The parameter for a setter or getter; -1, with one warning per name, when there is none.
  int Lookup(std::string_view name, ParameterKind kind) const;
  void Compile();
  void Step(int layerIndex, float seconds);
  bool Holds(const CompiledTransition& transition, const LayerRun& run) const;
  void Fire(LayerRun& run, const CompiledTransition& transition);
  void SampleState(int layerIndex, int state, float time, Pose& out) const;
  void SampleLayer(int layerIndex, Pose& out) const;
  void Apply();
  void Warn(std::string text) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<float> values_;  // per controller parameter; triggers 1 when set
  std::vector<LayerRun> layers_;
  mutable std::vector<std::string> warned_;
  mutable std::vector<std::string> problems_;  // found before the animator had a world to tell
  bool live_ = false;                          // created: warnings go to the log at once
  std::array<Ref<GameObject>, kJointCount> joints_;
  std::array<Quat, kJointCount> restRotation_;
  Vec3 restRootPosition_{0, 0, 0};
  bool bound_ = false;
  Pose output_;
};

}  // namespace sr
