#pragma once

#include "platform/core/game_object.h"

namespace sr {

// Gives the figure built under `root` (see BuildFigure, with the same height) a ragdoll rig:
// a body on the hips, spine, head and each upper and lower arm and leg, a capsule, box or
// sphere around each part, and joints that hold every part to the one above it within a
// person's reach (knees and elbows bend one way only). The rig is built inert: kinematic
// bodies without gravity and colliders off, posed by whatever animates the figure.
void AddRagdollRig(GameObject& root, float height = 1.8f);

}  // namespace sr
