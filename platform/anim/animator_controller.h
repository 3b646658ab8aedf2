#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/procedural_pose.h"

namespace sr {

enum class ParameterKind { Float, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  ParameterKind kind = ParameterKind::Float;
  float defaultValue = 0;  // a bool is true when not 0; triggers start unset
};

// One test of a transition; a transition fires when all of its conditions hold.
struct AnimatorCondition {
  enum class Kind {
    Trigger,  // the trigger is set (and the transition that fires consumes it)
    Greater,  // float parameter > threshold
    Less,     // float parameter < threshold
    IsTrue,   // bool parameter set
    IsFalse,  // bool parameter clear
  };
  Kind kind = Kind::Trigger;
  std::string parameter;
  float threshold = 0;
};

// A state plays one motion, or blends neighbouring motions by a float parameter (for
// example a stopped pose at runSpeed 0 and the run cycle at 1).
struct AnimatorState {
  struct Motion {
    PoseClip clip = nullptr;
    float threshold = 0;  // value of the blend parameter at which this motion plays alone
  };
  std::string name;
  std::vector<Motion> motions;  // ordered by threshold
  std::string blendParameter;   // needed when there are several motions
  float length = 1;             // seconds of one cycle, or of the whole one-shot motion
  bool loop = true;
  float speed = 1;  // phase seconds per second of game time
};

inline constexpr const char* kAnyState = "*";

struct AnimatorTransition {
  std::string from;  // a state name, or kAnyState
  std::string to;
  std::vector<AnimatorCondition> conditions;
  // With a value >= 0 the transition also waits until `from` has played this many of its
  // lengths (1 = the end of a one-shot motion).
  float exitTime = -1;
  float duration = 0.2f;  // seconds of blending from the old state into the new one
  // For kAnyState transitions: whether they may restart the state they lead to.
  bool canTransitionToSelf = false;
};

// A layer runs its own state machine. Layer 0 is the whole body; higher layers override the
// joints of their mask, blended in by the layer's weight.
struct AnimatorLayer {
  std::string name;
  JointMask mask = kAllJoints;
  float defaultWeight = 1;
  std::vector<AnimatorState> states;  // the first is the entry state
  std::vector<AnimatorTransition> transitions;
};

// The description an Animator plays: parameters, layers, states and transitions.
struct AnimatorController {
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;
};

// The runner's controller. Parameters: triggers "Run", "Dance", "Fail", "levelEnd",
// "StackyJump", "RampJump", "Idle"; float "runSpeed" (1 at start; 0 or below, such as the −1
// of a stopped runner, shows the standing pose). Layer 0 "Base": Idle → Run on "Run";
// Run → Idle on "Idle"; Idle, Run or Jump → Dance on "Dance" or "levelEnd"; any state →
// Fail on "Fail"; Idle, Run or Jump → Jump on "StackyJump" or "RampJump", back to Run at the
// end of the jump. Layer 1 "Carry": the arms and spine hold the trays level while its weight is 1.
std::shared_ptr<const AnimatorController> RunnerController();

// A seated background character: still in "Seated" until the trigger "Idle" starts the
// seated idle motion "SitIdle".
std::shared_ptr<const AnimatorController> SeatedController();

}  // namespace sr
