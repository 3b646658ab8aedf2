#pragma once

#include <vector>

#include "game/level/spawn_data.h"

namespace sr {

// The hand-made section of a level scene, for the character runner: obstacles to steer
// around (some swept away by a blade), floor with a gap on one half or both, jump ramps that
// carry it over a gap and ramps that bridge one. Its z is measured from the section's start;
// the spawner carries it on after the generated items. Empty for a scene without one.
std::vector<ItemData> ObstacleTrack(int levelScene);

}  // namespace sr
