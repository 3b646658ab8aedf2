#pragma once

#include <memory>
#include <vector>

#include "game/level/zoner.h"
#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace sr {

class Spawner;

// The zones of the world, one per level scene: sunny morning, warm noon, pink evening, mint,
// lilac, ocean, golden hour.
inline constexpr int kZoneCount = 7;
// The zone colours a scene of zone `zone` authors: every zone, turned so that `zone` stands
// where the zoner reads it.
std::vector<ZoneColor> ZoneColorsFor(int zone);

// One building of unit width and depth whose roof stands one unit above its origin and
// whose foot is lost deep in the fog, four units below, with bands of windows wrapped around.
// Every building and the far wall are this mesh scaled, so they all draw as one batch.
std::shared_ptr<const Mesh> BuildingMesh();

// Templates of the dressing, each one shared mesh and material however often it stands.
Template WallSegmentTemplate(std::shared_ptr<Material> stone);  // a parapet 18 long
// The city front across the far end.
Template FarWallTemplate(std::shared_ptr<const Mesh> building, std::shared_ptr<Material> paint);
std::vector<Template> BuildingTemplates(const std::shared_ptr<const Mesh>& building,
                                        const std::shared_ptr<Material>& paint);

// Dresses a level scene built by `spawner`: the walls along both sides and across the far end,
// the rows of buildings below the track, the zone's colours of fog, sky, buildings and floor,
// and the fog below the track that follows `runner` down.
void BuildScenery(World& world, Spawner& spawner, GameObject& runner, int zone);

}  // namespace sr
