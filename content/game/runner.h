#pragma once

#include "platform/core/world.h"

namespace sr {

// Plates each hand holds at the start: enough that the first bad gate hurts but rarely ends
// the run, few enough that the first good gate doubles the stack.
inline constexpr int kStartPlatesPerHand = 10;

// The runner's character model under `runner`: the figure with its ragdoll rig, animator,
// model controller and ragdoll controller (its parent collider is the runner's own).
GameObject& BuildRunnerModel(GameObject& runner);

// The runner: a kinematic body with its "Player" trigger, the figure (BuildRunnerModel) with a hand
// stack riding on each hand, the stack manager that applies the plate rules, and the player
// movement.
GameObject& BuildRunner(World& world);

}  // namespace sr
