#pragma once

#include "platform/core/game_object.h"
#include "platform/core/math.h"

namespace sr {

// A seated background figure under `parent`: its hips on the seat at `seat` (in the
// parent's space), facing `yaw` degrees from the parent's forward, dressed in the `look`-th
// of a few outfits. It sits still until its idle motion starts after a random delay.
GameObject& AddSeatedPerson(GameObject& parent, Vec3 seat, float yaw, int look);

}  // namespace sr
