#pragma once

#include <memory>
#include <vector>

#include "game/level/zoner.h"
#include "platform/core/handle.h"
#include "platform/core/world.h"
#include "platform/render/material.h"

namespace sr {

class MeshRenderer;
class Spawner;

// The zones of the world, each a look of sky, fog, city and floor.
inline constexpr int kZoneCount = 7;
// A zone's name, from 0 to kZoneCount - 1: "morning", "noon", "blossom", "mint", "lilac",
// "ocean", "sunset".
const char* ZoneName(int zone);
// The zone colours a scene of zone `zone` authors: every zone, turned so that `zone` stands
// where the zoner reads it.
std::vector<ZoneColor> ZoneColorsFor(int zone);

// The paints of the dressing, each shared by everything that shows it; the zoner tints
// `building`.
struct SceneryPaints {
  std::shared_ptr<Material> stone, rail, lamp;        // the parapets
  std::shared_ptr<Material> building, roof, windows;  // the city
  static SceneryPaints Make();
};

// A box between two corners under `parent`, as an instance of the engine's cube.
MeshRenderer& Block(GameObject& parent, const char* name, Vec3 min, Vec3 max,
                    std::shared_ptr<Material> paint);

// Templates of the dressing, built from the engine's cube and sphere, which the runner's figure
// draws anyway: however many stand, they add instances, not draw calls.
Template WallSegmentTemplate(const SceneryPaints& paints);  // a parapet 18 long with a lamp
Template FarWallTemplate(const SceneryPaints& paints);      // the city front across the end
std::vector<Template> BuildingTemplates(const SceneryPaints& paints);

// The fog's sea, laid in pieces round the part of it the track's floor hides.
struct FogSea {
  Ref<GameObject> fog;
  Ref<GameObject> floor;  // the track's floor
  Ref<GameObject> left, right, front, back, under;
};

// Dresses a level scene built by `spawner`: the walls along both sides and across the far end,
// the rows of buildings below the track, the zone's colours of fog, sky, buildings and floor,
// and the fog below the track that follows `runner` down, its sea drawn whole.
FogSea BuildScenery(World& world, Spawner& spawner, GameObject& runner, int zone);
// Leaves out the part of the sea the floor hides from the main camera. Made once the camera is
// built, so that the sea is shaped after the camera has moved in each frame.
void OpenSea(const FogSea& sea);

}  // namespace sr
