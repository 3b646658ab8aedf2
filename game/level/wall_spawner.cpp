#include "game/level/wall_spawner.h"

#include <cmath>
#include <string>

#include "game/level/spawner.h"

namespace sr {
namespace {

constexpr float kWallSpacing = 18;     // world units between wall positions
constexpr float kGroundBeyondEnd = 100;  // world units of floor past the level end
// A layout file may put its last item absurdly far away; past this many positions the walls
// would only cost memory and start-up time, so they stop.
constexpr int kMostWallPositions = 2000;

}  // namespace

void wallSpawner::OnFirstFrame() {
  spawner = Ref<Spawner>(world().FindObjectOfType<Spawner>());
  const Spawner* built = spawner.get();
  GameObject* right = rightWall.get();
  GameObject* left = leftWall.get();
  if (!built || !right || !left || !wallTemplate) return;

  wallCount = built->levelEndPos / kWallSpacing + 2;
  // The markers' world x along the world left axis; their heights and distances are not used.
  const float rightX = -right->transform().position().x;
  const float leftX = -left->transform().position().x;
  const Quat turned = FromEuler({0, 180, 0});
  const Quat none{1, 0, 0, 0};
  Transform* parent = &transform();
  int lastPass = 0;
  for (int f = 0; static_cast<float>(f) < wallCount; ++f) {
    if (f == kMostWallPositions) {
      world().log().Warning("The level is " + std::to_string(built->levelEndPos) +
                            " units long; walls stand along its first " +
                            std::to_string(kMostWallPositions) + " positions only.");
      break;
    }
    const float z = kWallSpacing * static_cast<float>(f);
    world().Instantiate(wallTemplate, {rightX, 0, z}, turned, parent);
    world().Instantiate(wallTemplate, {leftX, 0, z}, none, parent);
    lastPass = f;
  }

  GameObject* floor = ground.get();
  if (!floor) return;
  Vec3 scale = floor->transform().localScale();
  scale.z = built->levelEndPos + kGroundBeyondEnd;
  floor->transform().SetLocalScale(scale);

  if (!levelEndWallTemplate) return;
  world().Instantiate(levelEndWallTemplate,
                      {0, 0, kWallSpacing * static_cast<float>(lastPass) + kWallSpacing / 2},
                      FromEuler({0, -90, 0}), parent);
}

}  // namespace sr
