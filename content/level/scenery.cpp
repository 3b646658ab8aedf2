#include "content/level/scenery.h"

#include <algorithm>
#include <memory>

#include "content/level/track_look.h"
#include "game/level/building_spawner.h"
#include "game/level/spawner.h"
#include "game/level/vertical_fog.h"
#include "game/level/wall_spawner.h"
#include "platform/render/camera.h"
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

constexpr const char* kZoneNames[kZoneCount] = {"morning", "noon",  "blossom", "mint",
                                               "lilac",   "ocean", "sunset"};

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

// A building whose roof stands `height` above its origin and whose foot is lost deep in the
// fog, with bands of windows around its upper floors.
Template Building(const char* name, Vec3 size, int bands, const SceneryPaints& paints) {
  return {name, [=](GameObject& root) {
            constexpr float kFoot = -140;      // world units below the origin
            constexpr float kBandSpacing = 3.2f;  // world units between window bands
            const float w = size.x / 2, h = size.y, d = size.z / 2;
            Block(root, "Body", {-w, kFoot, -d}, {w, h, d}, paints.building);
            Block(root, "Roof", {-w - 0.3f, h, -d - 0.3f}, {w + 0.3f, h + 0.8f, d + 0.3f}, paints.roof);
            for (int b = 0; b < bands; ++b) {
              const float top = h - 2 - kBandSpacing * static_cast<float>(b);
              Block(root, "Windows", {-w - 0.05f, top - 1.2f, -d - 0.05f}, {w + 0.05f, top, d + 0.05f},
                    paints.windows)
                  .drawnInFullFog = false;
            }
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

// The fog's sheet: a sea of the fog's colour, in the fog's own space.
constexpr Vec3 kSeaMin{-400, -0.1f, -200}, kSeaMax{400, 0, 3000};  // world units

// Tells the renderer that the fog's sea hides everything beneath it, wherever the fog has sunk
// to, so the city's feet deep in it cost nothing.
class SeaSurface : public Component {
 protected:
  void OnLateTick() override {
    RenderSettings* look = world().Service<RenderSettings>();
    if (!look) return;
    const Vec3 at = transform().position();
    look->opaqueFloor = RenderSettings::Floor{
        at.y + kSeaMax.y, {at.x + kSeaMin.x, at.z + kSeaMin.z}, {at.x + kSeaMax.x, at.z + kSeaMax.z}};
  }
  void OnDisable() override {
    if (RenderSettings* look = world().Service<RenderSettings>()) look->opaqueFloor.reset();
  }
};

// The sea is laid in pieces around the part of it the track's floor hides: a ray from a camera
// above the floor to the sea beneath crosses the floor's top, which is opaque all over, wherever
// the sea lies within the floor's outline cast from the eye down onto it. Whenever that may not
// hold (the fog has sunk, the camera has left the floor or flies so low that the near plane cuts
// the floor away) the pieces close round the floor again and the piece under it is put back.
// Shaped after the camera has moved in the frame, so the cast outline is the one drawn.
class SeaOpening : public Component {
 public:
  Ref<GameObject> floor;  // the track's floor, an unturned box
  Ref<GameObject> left, right, front, back, under;

 protected:
  void OnFirstFrame() override { rest_ = transform().position(); }

  void OnLateTick() override {
    GameObject* filler = under.get();
    if (!filler) return;
    Vec2 min, max;
    float top = 0;
    const Camera* camera = Camera::main();
    const bool extent = transform().position() == rest_ && FloorExtent(min, max, top);
    const bool open = extent && camera && CameraAbove(*camera, min, max, top);
    if (open) {
      if (!shaped_ || min != fillerMin_ || max != fillerMax_) Place(under, Flat(min), Flat(max));
      fillerMin_ = min;
      fillerMax_ = max;
      shaped_ = true;
      Vec2 hiddenMin, hiddenMax;
      CastOutline(camera->transform().position(), top, min, max, hiddenMin, hiddenMax);
      Surround(hiddenMin, hiddenMax);
    } else if (shaped_) {
      Surround(fillerMin_, fillerMax_);
    }
    filler->SetActive(!open);
  }

 private:
  // The floor's x and z extent and its top in the world.
  bool FloorExtent(Vec2& min, Vec2& max, float& top) const {
    const GameObject* ground = floor.get();
    const MeshRenderer* look = ground ? ground->GetComponent<MeshRenderer>() : nullptr;
    if (!look || !look->enabled() || !ground->activeInHierarchy() || !look->mesh) return false;
    const Bounds& b = look->mesh->bounds();
    const Mat4& m = ground->transform().localToWorld();
    const Vec3 a = Vec3(m * Vec4(b.min, 1)), c = Vec3(m * Vec4(b.max, 1));
    top = std::max(a.y, c.y);
    min = {std::min(a.x, c.x), std::min(a.z, c.z)};
    max = {std::max(a.x, c.x), std::max(a.z, c.z)};
    return true;
  }

  static bool CameraAbove(const Camera& camera, Vec2 min, Vec2 max, float top) {
    const Vec3 eye = camera.transform().position();
    if (eye.x <= min.x || eye.x >= max.x || eye.z <= min.y || eye.z >= max.y) return false;
    // Every ray of the view reaches the floor's top beyond the near plane.
    const float up = std::tan(glm::radians(Clamp(camera.fieldOfView, 1e-3f, 179.0f)) * 0.5f);
    const float across = up * camera.aspect();
    const float cornerCosine = 1 / std::sqrt(1 + up * up + across * across);
    return (eye.y - top) * cornerCosine > camera.nearClipPlane;
  }

  // The floor's outline (world x and z, its top at `top`) cast from `eye` onto the sea's
  // surface, kept within the sea: from an eye over the floor it spreads round the floor.
  void CastOutline(Vec3 eye, float top, Vec2 min, Vec2 max, Vec2& castMin, Vec2& castMax) const {
    const float surface = rest_.y + kSeaMax.y;
    const float spread = (eye.y - surface) / (eye.y - top);
    const Vec2 from{eye.x, eye.z};
    const Vec2 seaMin = Vec2(rest_.x, rest_.z) + Vec2(kSeaMin.x, kSeaMin.z);
    const Vec2 seaMax = Vec2(rest_.x, rest_.z) + Vec2(kSeaMax.x, kSeaMax.z);
    castMin = glm::clamp(from + (min - from) * spread, seaMin, seaMax);
    castMax = glm::clamp(from + (max - from) * spread, seaMin, seaMax);
  }

  // Lays the four pieces round the world rectangle `min` ... `max` of the sea.
  void Surround(Vec2 min, Vec2 max) {
    if (min == aroundMin_ && max == aroundMax_) return;
    aroundMin_ = min;
    aroundMax_ = max;
    constexpr float kOverlap = 0.25f;  // world units the pieces reach into the rectangle
    const Vec3 lo = Flat(min), hi = Flat(max);
    Place(left, {kSeaMin.x, kSeaMin.y, kSeaMin.z}, {lo.x + kOverlap, kSeaMax.y, kSeaMax.z});
    Place(right, {hi.x - kOverlap, kSeaMin.y, kSeaMin.z}, {kSeaMax.x, kSeaMax.y, kSeaMax.z});
    Place(front, {lo.x, kSeaMin.y, kSeaMin.z}, {hi.x, kSeaMax.y, lo.z + kOverlap});
    Place(back, {lo.x, kSeaMin.y, hi.z - kOverlap}, {hi.x, kSeaMax.y, kSeaMax.z});
  }

  // A world x and z as a corner of the sea's own space, its height left to the caller.
  Vec3 Flat(Vec2 world) const {
    return {world.x - rest_.x, kSeaMin.y, world.y - rest_.z};
  }

  static void Place(const Ref<GameObject>& piece, Vec3 min, Vec3 max) {
    GameObject* object = piece.get();
    if (!object) return;
    min.y = kSeaMin.y;
    max.y = kSeaMax.y;
    object->transform().SetLocalPosition((min + max) * 0.5f);
    object->transform().SetLocalScale(glm::max(max - min, Vec3(1e-3f)));
    object->SetActive(true);
  }

  Vec3 rest_{0, 0, 0};
  bool shaped_ = false;                           // the filler has been fitted under the floor
  Vec2 fillerMin_{0, 0}, fillerMax_{0, 0};        // the floor's extent it was fitted to
  Vec2 aroundMin_{0, 0}, aroundMax_{0, 0};        // what the four pieces were laid round
};

}  // namespace

MeshRenderer& Block(GameObject& parent, const char* name, Vec3 min, Vec3 max,
                    std::shared_ptr<Material> paint) {
  GameObject& block = Child(parent, name, (min + max) * 0.5f);
  block.transform().SetLocalScale(max - min);
  return AddMesh(block, BuiltinMesh("Cube"), std::move(paint), false);
}

const char* ZoneName(int zone) {
  return kZoneNames[(zone % kZoneCount + kZoneCount) % kZoneCount];
}

std::vector<ZoneColor> ZoneColorsFor(int zone) {
  std::vector<ZoneColor> colors;
  const int first = ((zone - static_cast<int>(Zoner::kZoneInForce)) % kZoneCount + kZoneCount) % kZoneCount;
  for (int i = 0; i < kZoneCount; ++i) colors.push_back(kZones[(first + i) % kZoneCount]);
  return colors;
}

SceneryPaints SceneryPaints::Make() {
  return {Paint(kStone, 0.3f), Paint(kRail, 0.4f), Paint(kLamp, 0.8f),
          Paint({1, 1, 1, 1}, 0.2f), Paint(kRoof, 0.2f), Paint(kWindows, 0.6f)};
}

Template WallSegmentTemplate(const SceneryPaints& paints) {
  const float half = kSegmentLength / 2;
  // Built for the right-hand side: the track lies towards -x; the turned copy faces the other way.
  return {"Wall", [=](GameObject& root) {
            Block(root, "Ledge", {-0.55f, -0.6f, -half}, {0.45f, 0, half}, paints.stone);
            Block(root, "Parapet", {0, 0, -half}, {0.35f, 0.5f, half}, paints.stone);
            Block(root, "Rail", {-0.15f, 0.5f, -half}, {0.45f, 0.68f, half}, paints.rail);
            Block(root, "Lamp Post", {-0.05f, 0, -0.3f}, {0.45f, 2.6f, 0.3f}, paints.stone);
            GameObject& globe = Child(root, "Lamp", {0.2f, 2.9f, 0});
            globe.transform().SetLocalScale(Vec3(0.76f));
            AddMesh(globe, BuiltinMesh("Sphere"), paints.lamp, false);
          }};
}

Template FarWallTemplate(const SceneryPaints& paints) {
  // A city front long along its own z, which the wall builder turns across the track.
  return Building("Far Wall", {2, 26, 90}, 3, paints);
}

std::vector<Template> BuildingTemplates(const SceneryPaints& paints) {
  return {
      Building("Tower", {10, 40, 10}, 9, paints),
      Building("Slim Tower", {7, 52, 7}, 12, paints),
      Building("Block", {16, 30, 12}, 6, paints),
      Building("Low Block", {13, 26, 15}, 5, paints),
  };
}

FogSea BuildScenery(World& world, Spawner& spawner, GameObject& runner, int zone) {
  const SceneryPaints paints = SceneryPaints::Make();

  GameObject& walls = world.CreateObject("Walls");
  GameObject& rightMarker = Child(walls, "Right Wall", {kWallX, 0, 0});
  GameObject& leftMarker = Child(walls, "Left Wall", {-kWallX, 0, 0});
  wallSpawner& builder = walls.AddComponent<wallSpawner>();
  builder.wallTemplate = WallSegmentTemplate(paints);
  builder.levelEndWallTemplate = FarWallTemplate(paints);
  builder.ground = spawner.ground;
  builder.rightWall = Ref<GameObject>(rightMarker);
  builder.leftWall = Ref<GameObject>(leftMarker);

  GameObject& city = world.CreateObject("Buildings");
  BuildingSpawner& buildings = city.AddComponent<BuildingSpawner>();
  buildings.buildings = BuildingTemplates(paints);
  buildings.buildingSeparation = kBuildingSeparation;
  BuildingRows& rows = city.AddComponent<BuildingRows>();
  rows.spawner = Ref<Spawner>(spawner);
  rows.buildings = Ref<BuildingSpawner>(buildings);

  const std::vector<ZoneColor> zones = ZoneColorsFor(zone);
  Zoner& zoner = world.CreateObject("Zoner").AddComponent<Zoner>();
  zoner.zoneColors = zones;
  if (RenderSettings* look = world.Service<RenderSettings>()) zoner.skyboxMaterial = look->skybox;
  zoner.buildingMaterial = paints.building;
  if (GameObject* floor = spawner.ground.get())
    if (auto* paint = floor->GetComponent<MeshRenderer>()) zoner.groundMaterial = paint->sharedMaterial();

  GameObject& fog = world.CreateObject("Vertical Fog");
  fog.transform().SetPosition({0, kFogTop, 0});
  VerticalFog& follow = fog.AddComponent<VerticalFog>();
  follow.player = Ref<GameObject>(runner);
  // The fog's surface: a sea of the fog's colour that the city rises from and sinks into. Its
  // pieces are opaque instances of the engine's cube, drawn after the rest of the opaque scene,
  // which hides most of them; its colour is dimmed by about what the sun and sky add to a
  // surface facing up, and the distance fog blends it into the horizon.
  const Color tone = zones[Zoner::kZoneInForce].fogColor;
  constexpr float kLitGain = 1.2f;
  const Color sea{tone.r / kLitGain, tone.g / kLitGain, tone.b / kLitGain, 1};
  fog.AddComponent<SeaSurface>();
  // Whole until the sea is opened round the floor.
  const auto paint = Paint(sea, 0);
  FogSea pieces;
  pieces.fog = Ref<GameObject>(fog);
  pieces.floor = spawner.ground;
  const auto sheet = [&]() -> GameObject& {
    MeshRenderer& look = Block(fog, "Fog Sheet", kSeaMin, kSeaMax, paint);
    look.ground = true;
    return look.gameObject();
  };
  for (Ref<GameObject>* piece : {&pieces.left, &pieces.right, &pieces.front, &pieces.back}) {
    GameObject& around = sheet();
    around.SetActive(false);
    *piece = Ref<GameObject>(around);
  }
  pieces.under = Ref<GameObject>(sheet());
  return pieces;
}

void OpenSea(const FogSea& sea) {
  GameObject* fog = sea.fog.get();
  if (!fog) return;
  SeaOpening& opening = fog->AddComponent<SeaOpening>();
  opening.floor = sea.floor;
  opening.left = sea.left;
  opening.right = sea.right;
  opening.front = sea.front;
  opening.back = sea.back;
  opening.under = sea.under;
}

}  // namespace sr
