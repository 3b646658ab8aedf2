#include "game/level/building_spawner.h"

#include <cmath>

namespace sr {
namespace {

constexpr float kFirstDepth = 30;  // world units from the floor down to the first buildings
constexpr int kNearestSide = 30;   // world units from the centre line to the nearest building
constexpr int kFarthestSide = 60;  // ... and past the farthest (excluded)
constexpr int kBeyondLevel = 100;  // world units of buildings past the level's length

}  // namespace

void BuildingSpawner::GenerateBuildings(int levelLength, GameObject* parent,
                                        std::pair<float, float> yOffSetInfo) {
  const auto [step, drop] = yOffSetInfo;
  Random& random = world().random();
  const long long end = static_cast<long long>(levelLength) + kBeyondLevel;  // no int overflow
  for (long long i = 0; i < end; ++i) {
    const float along = static_cast<float>(i);
    if (std::fmod(along, buildingSeparation) != 0) continue;
    // A step of zero or less would divide the track into nothing; the rows then stay level.
    const float steps = step > 0 ? std::trunc(along / step) : 0;
    const float y = -(kFirstDepth + drop * steps);
    if (random.Range(0, 2) == 0)
      GenerateBuilding({static_cast<float>(random.Range(kNearestSide, kFarthestSide)), y, along},
                       parent);
    // The left row mirrors the right one: 30 to 59 units to the left.
    if (random.Range(0, 2) == 0)
      GenerateBuilding({-static_cast<float>(random.Range(kNearestSide, kFarthestSide)), y, along},
                       parent);
  }
}

void BuildingSpawner::GenerateBuilding(Vec3 position, GameObject* parent) {
  // An empty list has nothing to pick from.
  if (buildings.empty()) return;
  const Template& chosen = buildings[static_cast<std::size_t>(
      world().random().Range(0, static_cast<int>(buildings.size())))];
  world().Instantiate(chosen, position, Quat(1, 0, 0, 0), parent ? &parent->transform() : nullptr);
}

}  // namespace sr
