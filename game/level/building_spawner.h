#pragma once

#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/world.h"

namespace sr {

// Rows of buildings on both sides below the track, sinking further the longer the level runs.
class BuildingSpawner : public Component {
 public:
  std::vector<Template> buildings;  // picked at random for each building
  float buildingSeparation = 0;     // world units between building positions along the track

  // Buildings along levelLength + 100 units, under `parent`. yOffSetInfo is (step, drop): the
  // rows start 30 below the floor and sink by `drop` for every `step` units along the track.
  void GenerateBuildings(int levelLength, GameObject* parent, std::pair<float, float> yOffSetInfo);
  // One of the buildings at `position`, unturned, under `parent`.
  void GenerateBuilding(Vec3 position, GameObject* parent);
};

}  // namespace sr
