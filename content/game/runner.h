#pragma once

#include "game/stacks/best_run.h"
#include "platform/core/world.h"

namespace sr {

class CharacterMovement;

// Plates each hand holds at the start: enough that the first bad gate hurts but rarely ends
// the run, few enough that the first good gate doubles the stack.
inline constexpr int kStartPlatesPerHand = 10;

// What carries the runner along the track.
enum class RunnerKind {
  RigidBody,  // a kinematic body that sets off on a rightward drag and stays on the floor
  Character,  // a capsule character that runs at the first touch, falls and jumps
};

// How `runner` gets about the track, read from its movement and body as they are now: its
// lane, its size and the fastest it can move across per unit of run, where a frame lasts
// `frameSeconds` (the character runner's sideways speed changes by a step each frame).
RunnerReach ReachOf(const GameObject& runner, float frameSeconds);

// The character runner's shipped tuning: steering, forward speed, gap drops, lane and gravity.
void TuneCharacterMovement(CharacterMovement& movement);

// The runner's character model under `runner`: the figure with its ragdoll rig (its parent
// collider is the runner's own).
GameObject& BuildRunnerModel(GameObject& runner);

// What moves the model: its animator, model controller and ragdoll controller.
void AnimateRunnerModel(GameObject& model);

// The runner: its "Player" collider, the figure (BuildRunnerModel) with a hand stack riding on
// each hand, the stack manager that applies the plate rules, and the movement of its kind.
GameObject& BuildRunner(World& world, RunnerKind kind = RunnerKind::RigidBody);

}  // namespace sr
