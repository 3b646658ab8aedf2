#include "content/level/scenery.h"

#include <algorithm>
#include <memory>

#include "content/level/track_look.h"
#include "game/level/building_spawner.h"
#include "game/level/spawner.h"
#include "game/level/vertical_fog.h"
#include "game/level/wall_spawner.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"

namespace sr {
namespace {

constexpr float kWallX = kTrackHalfWidth + 1.0f;  // world x of the parapets' centre line
constexpr float kSegmentLength = 18;              // world units, the spacing of the walls
constexpr float kBuildingSeparation = 12;         // world units between building positions
constexpr float kBuildingStep = 60;   // world units along the track per sinking of the rows
constexpr float kBuildingDrop = 4;    // world units the rows sink per step
constexpr float kFogTop = -7;         // world y of the fog's surface below the track
constexpr float kLongestCity = 36000;  // world units of buildings at most, as far as walls go

// fog, ground (the track's floor), buildings, sky tint.
constexpr ZoneColor kZones[kZoneCount] = {
    {{0.72f, 0.86f, 0.98f, 1}, {1.00f, 1.00f, 1.00f, 1}, {0.70f, 0.80f, 0.98f, 1}, {0.62f, 0.82f, 1.00f, 1}},
    {{0.98f, 0.88f, 0.70f, 1}, {1.00f, 0.98f, 0.93f, 1}, {0.98f, 0.78f, 0.58f, 1}, {1.00f, 0.86f, 0.62f, 1}},
    {{0.98f, 0.76f, 0.84f, 1}, {1.00f, 0.96f, 0.97f, 1}, {0.92f, 0.62f, 0.78f, 1}, {1.00f, 0.70f, 0.82f, 1}},
    {{0.72f, 0.95f, 0.86f, 1}, {0.96f, 1.00f, 0.98f, 1}, {0.56f, 0.86f, 0.74f, 1}, {0.60f, 0.95f, 0.82f, 1}},
    {{0.84f, 0.78f, 0.98f, 1}, {0.98f, 0.97f, 1.00f, 1}, {0.72f, 0.64f, 0.95f, 1}, {0.78f, 0.70f, 1.00f, 1}},
    {{0.62f, 0.84f, 0.94f, 1}, {0.95f, 0.99f, 1.00f, 1}, {0.45f, 0.70f, 0.88f, 1}, {0.45f, 0.75f, 0.95f, 1}},
    {{0.99f, 0.80f, 0.58f, 1}, {1.00f, 0.97f, 0.92f, 1}, {0.96f, 0.66f, 0.45f, 1}, {1.00f, 0.74f, 0.45f, 1}},
};

const Color kStone{0.96f, 0.95f, 0.92f, 1};
const Color kRail{1.00f, 0.86f, 0.55f, 1};
const Color kLamp{1.00f, 0.93f, 0.62f, 1};
const Color kWindows{0.36f, 0.43f, 0.60f, 1};
const Color kRoof{0.85f, 0.86f, 0.90f, 1};

Template ScaledTemplate(const char* name, std::shared_ptr<const Mesh> mesh,
                        std::shared_ptr<Material> material, Vec3 scale) {
  return {name, [mesh = std::move(mesh), material = std::move(material), scale](GameObject& root) {
            root.transform().SetLocalScale(scale);
            AddMesh(root, mesh, material, false);
          }};
}

Template MeshTemplate(const char* name, std::shared_ptr<const Mesh> mesh,
                      std::shared_ptr<Material> material) {
  return {name, [mesh = std::move(mesh), material = std::move(material)](GameObject& root) {
            AddMesh(root, mesh, material, false);
          }};
}

// Reads one attempt's level length from the builder and raises the building rows beside it.
class BuildingRows : public Component {
 public:
  Ref<Spawner> spawner;
  Ref<BuildingSpawner> buildings;

 protected:
  void OnFirstFrame() override {
    const Spawner* built = spawner.get();
    BuildingSpawner* city = buildings.get();
    if (!built || !city) return;
    // As far as the walls reach at most: a layout file may end its level absurdly far away.
    const float length = std::clamp(built->levelEndPos, 0.0f, kLongestCity);
    city->GenerateBuildings(static_cast<int>(length), &gameObject(), {kBuildingStep, kBuildingDrop});
  }
};

// A wide sheet of the fog's colour; stacked sheets give the fog its body.
std::shared_ptr<const Mesh> FogSheet() {
  return BoxBetween({-400, -0.05f, -200}, {400, 0, 3000});
}

}  // namespace

std::shared_ptr<const Mesh> BuildingMesh() {
  std::vector<Mesh::Part> parts = {
      {BoxBetween({-0.5f, -4, -0.5f}, {0.5f, 1, 0.5f}), Mat4(1.0f), {1, 1, 1, 1}},
      {BoxBetween({-0.53f, 1, -0.53f}, {0.53f, 1.025f, 0.53f}), Mat4(1.0f), kRoof},
  };
  for (int band = 0; band < 9; ++band) {
    const float top = 0.93f - 0.1f * static_cast<float>(band);
    parts.push_back({BoxBetween({-0.505f, top - 0.035f, -0.505f}, {0.505f, top, 0.505f}),
                     Mat4(1.0f), kWindows});
  }
  return Mesh::Combine("Building", parts);
}

std::vector<ZoneColor> ZoneColorsFor(int zone) {
  std::vector<ZoneColor> colors;
  const int first = ((zone - static_cast<int>(Zoner::kZoneInForce)) % kZoneCount + kZoneCount) % kZoneCount;
  for (int i = 0; i < kZoneCount; ++i) colors.push_back(kZones[(first + i) % kZoneCount]);
  return colors;
}

Template WallSegmentTemplate(std::shared_ptr<Material> stone) {
  const float half = kSegmentLength / 2;
  // Built for the right-hand side: the track lies towards -x; the turned copy faces the other way.
  auto mesh = Mesh::Combine(
      "Parapet",
      {
          {BoxBetween({-0.55f, -0.6f, -half}, {0.45f, 0, half}), Mat4(1.0f), kStone},
          {BoxBetween({0.0f, 0, -half}, {0.35f, 0.5f, half}), Mat4(1.0f), kStone},
          {BoxBetween({-0.15f, 0.5f, -half}, {0.45f, 0.68f, half}), Mat4(1.0f), kRail},
          {BoxBetween({-0.05f, 0, -0.3f}, {0.45f, 2.6f, 0.3f}), Mat4(1.0f), kStone},
          {Mesh::Sphere(0.38f, 8, 6), Place({0.2f, 2.9f, 0}), kLamp},
      });
  return MeshTemplate("Wall", mesh, std::move(stone));
}

Template FarWallTemplate(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> building) {
  // Long along its own z, which the wall builder turns across the track.
  return ScaledTemplate("Far Wall", std::move(mesh), std::move(building), {2, 26, 90});
}

std::vector<Template> BuildingTemplates(const std::shared_ptr<const Mesh>& mesh,
                                        const std::shared_ptr<Material>& building) {
  return {
      ScaledTemplate("Tower", mesh, building, {10, 34, 10}),
      ScaledTemplate("Slim Tower", mesh, building, {7, 44, 7}),
      ScaledTemplate("Block", mesh, building, {16, 18, 12}),
      ScaledTemplate("Low Block", mesh, building, {13, 10, 15}),
  };
}

void BuildScenery(World& world, Spawner& spawner, GameObject& runner, int zone) {
  auto stone = Paint({1, 1, 1, 1}, 0.3f);
  auto building = Paint({1, 1, 1, 1}, 0.2f);
  auto buildingMesh = BuildingMesh();

  GameObject& walls = world.CreateObject("Walls");
  GameObject& rightMarker = Child(walls, "Right Wall", {kWallX, 0, 0});
  GameObject& leftMarker = Child(walls, "Left Wall", {-kWallX, 0, 0});
  wallSpawner& builder = walls.AddComponent<wallSpawner>();
  builder.wallTemplate = WallSegmentTemplate(stone);
  builder.levelEndWallTemplate = FarWallTemplate(buildingMesh, building);
  builder.ground = spawner.ground;
  builder.rightWall = Ref<GameObject>(rightMarker);
  builder.leftWall = Ref<GameObject>(leftMarker);

  GameObject& city = world.CreateObject("Buildings");
  BuildingSpawner& buildings = city.AddComponent<BuildingSpawner>();
  buildings.buildings = BuildingTemplates(buildingMesh, building);
  buildings.buildingSeparation = kBuildingSeparation;
  BuildingRows& rows = city.AddComponent<BuildingRows>();
  rows.spawner = Ref<Spawner>(spawner);
  rows.buildings = Ref<BuildingSpawner>(buildings);

  const std::vector<ZoneColor> zones = ZoneColorsFor(zone);
  Zoner& zoner = world.CreateObject("Zoner").AddComponent<Zoner>();
  zoner.zoneColors = zones;
  if (RenderSettings* look = world.Service<RenderSettings>()) zoner.skyboxMaterial = look->skybox;
  zoner.buildingMaterial = building;
  if (GameObject* floor = spawner.ground.get())
    if (auto* paint = floor->GetComponent<MeshRenderer>()) zoner.groundMaterial = paint->sharedMaterial();

  GameObject& fog = world.CreateObject("Vertical Fog");
  fog.transform().SetPosition({0, kFogTop, 0});
  VerticalFog& follow = fog.AddComponent<VerticalFog>();
  follow.player = Ref<GameObject>(runner);
  const Color tone = zones[Zoner::kZoneInForce].fogColor;
  auto sheet = FogSheet();
  // Thin near the top, thick below: the buildings fade into it as they go down.
  constexpr struct {
    float y, alpha;
  } kSheets[] = {{0, 0.45f}, {-16, 0.9f}};
  for (const auto& s : kSheets) {
    GameObject& layer = Child(fog, "Fog Sheet", {0, s.y, 0});
    AddMesh(layer, sheet, Material::Create(ShaderKind::Unlit, tone.WithAlpha(s.alpha)), false);
  }
}

}  // namespace sr
