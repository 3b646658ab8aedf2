#include "content/level/track_look.h"
#include "content/level/track_templates.h"
#include "game/level/spawner.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"

namespace sr {

// The floor and the border are one unit long along z from their origin, so the spawner's
// z-scale is their length from the start of the track.
Template FloorTemplate() {
  const float width = 2 * kTrackHalfWidth;
  // Both parts are boxes, drawn as the shared cube.
  auto mesh = Mesh::Compose(
      "Floor",
      {
          {Mesh::Box({1, 1, 1}), Place({0, -0.5f, 0.5f}), palette::kFloor},
          // A faint centre stripe helps the eye judge the lane. Flat, a box of no height whose
          // sides have no area: sides a few thousandths tall flicker into a dark dotted seam at
          // a distance.
          {Mesh::Box({0.3f / width, 0, 1}), Place({0, 0.003f, 0.5f}), palette::kFloorStripe},
      });
  auto paint = Paint(palette::kWhite, 0.2f);
  return {"Ground", [=](GameObject& root) {
            root.SetTag("Ground");
            root.SetLayer("Ground");
            root.transform().SetLocalScale({width, 1, 1});
            // Most of it lies hidden under what stands on it, and the zones lie flush on it.
            AddMesh(root, mesh, paint, false).ground = true;
            BoxCollider& solid = root.AddComponent<BoxCollider>();
            solid.center = {0, -0.5f, 0.5f};
            solid.size = {1, 1, 1};
          }};
}

Template OuterFloorTemplate() {
  // The ground lies deep under the fog, below the city the track runs high above: nothing of it
  // shows, so it draws nothing.
  return {"Outer Ground", [](GameObject& root) {
            root.transform().SetLocalPosition({0, -140, 0});
          }};
}

Template BorderTemplate() {
  const float x = kTrackHalfWidth + 0.25f;
  auto mesh = Mesh::Compose(
      "Border",
      {
          {BoxBetween({-x - 0.25f, 0, 0}, {-x + 0.25f, 0.6f, 1}), Mat4(1.0f), palette::kWhite},
          {BoxBetween({x - 0.25f, 0, 0}, {x + 0.25f, 0.6f, 1}), Mat4(1.0f), palette::kWhite},
      });
  // Its colour is its material's, so a look can repaint it.
  auto paint = Paint(palette::kBorder, 0.4f);
  // Lying on the floor it needs no shadow; a blob as long as the track would grey all of it.
  return {"Border", [=](GameObject& root) { AddMesh(root, mesh, paint, false); }};
}

std::vector<Template> SpawnTemplates(TableFurnisher furnishTable) {
  return {GateTemplate(std::move(furnishTable)),
          DiamondTemplate(),
          BarTableTemplate(),
          ObstacleTemplate(),
          BladeTemplate(),
          JumpRampTemplate(),
          RampTemplate(),
          GroundWithGapsTemplate(true, false),
          GroundWithGapsTemplate(false, true),
          GroundWithGapsTemplate(true, true)};
}

Spawner& BuildTrack(World& world, TableFurnisher furnishTable) {
  const Vec3 start{0, 0, kTrackStart};
  const Quat none{1, 0, 0, 0};
  GameObject& floor = world.Instantiate(FloorTemplate(), start, none);
  GameObject& outer = world.Instantiate(OuterFloorTemplate(), Vec3(0), none);
  GameObject& border = world.Instantiate(BorderTemplate(), start, none);

  Spawner& spawner = world.CreateObject("Spawner").AddComponent<Spawner>();
  spawner.spawnObjects = SpawnTemplates(std::move(furnishTable));
  spawner.levelEnd = LevelEndTemplate();
  spawner.ground = Ref<GameObject>(floor);
  spawner.outerGround = Ref<GameObject>(outer);
  spawner.border = Ref<GameObject>(border);
  return spawner;
}

}  // namespace sr
