#include "content/level/seated_people.h"
#include "content/level/track_look.h"
#include "content/level/track_templates.h"
#include "game/flow/level_end.h"
#include "game/level/area.h"
#include "game/level/bar_table.h"
#include "game/level/collectible.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_renderer.h"

namespace sr {
namespace {

constexpr float kStoolOffset = 1.6f;  // world units from a bar table's centre to a stool
constexpr float kStoolTop = 0.8f;     // world units up to a stool's seat

}  // namespace

Template DiamondTemplate() {
  auto gem = Paint(palette::kDiamond, 0.95f);
  auto mesh = BuiltinMesh("Diamond");
  return {"Diamond", [gem, mesh](GameObject& root) {
            root.SetTag("Collectible");
            root.AddComponent<Collectible>();
            // Centred on the gem at 1.1 up; the radius of 0.9 makes it reach from 0.2 to 2.0 above
            // the ground.
            SphereCollider& trigger = root.AddComponent<SphereCollider>();
            trigger.isTrigger = true;
            trigger.center = {0, 1.1f, 0};
            trigger.radius = 0.9f;
            GameObject& model = Child(root, "Model", {0, 1.1f, 0});
            model.transform().SetLocalScale(Vec3(1.3f));
            AddMesh(model, mesh, gem);
          }};
}

Template BarTableTemplate(float modifier) {
  using Part = Mesh::Part;
  auto paint = Paint(palette::kWhite, 0.5f);
  auto floorPaint = Material::Create(ShaderKind::Lit, palette::kBarArea);
  auto floor =
      BoxBetween({-kTrackHalfWidth + 0.2f, 0.005f, -2.5f}, {kTrackHalfWidth - 0.2f, 0.04f, 2.5f});
  // A round bar table on the centre line, where the plates land, and a stool either side.
  std::vector<Part> parts = {
      CylinderPart(0.85f, 0.08f, {0, 1.16f, 0}, palette::kWood),
      CylinderPart(0.1f, 1.12f, {0, 0.56f, 0}, palette::kDark),
      CylinderPart(0.45f, 0.06f, {0, 0.03f, 0}, palette::kDark),
  };
  for (float side : {-kStoolOffset, kStoolOffset}) {
    // The seat is 0.1 thick, so centring it 0.05 lower puts its top at kStoolTop, where the guests
    // are placed; the leg below fills 0 to 0.7.
    parts.push_back(CylinderPart(0.3f, 0.1f, {side, kStoolTop - 0.05f, 0}, palette::kCloth));
    parts.push_back(CylinderPart(0.06f, 0.7f, {side, 0.35f, 0}, palette::kDark));
  }
  auto furniture = Mesh::Compose("Bar Table", parts);
  return {"Bar Table", [=](GameObject& root) {
            GameObject& area = Child(root, "Area");
            AddMesh(area, floor, floorPaint, false);
            area.AddComponent<Area>();

            // The stack manager finds the area from the trigger's fourth ancestor, this root.
            GameObject& model = Child(root, "Model");
            GameObject& counter = Child(model, "Counter");
            AddMesh(counter, furniture, paint);
            // A guest on each stool, turned to the table.
            AddSeatedPerson(model, {-kStoolOffset, kStoolTop, 0}, 90, 0);
            AddSeatedPerson(model, {kStoolOffset, kStoolTop, 0}, -90, 1);
            // Top carries no mesh but counts as a level: Trigger's ancestors are Top, Counter,
            // Model, then root, so adding or dropping one breaks the lookup of the area.
            GameObject& top = Child(counter, "Top");
            GameObject& trigger = Child(top, "Trigger");
            trigger.SetTag("Bar");
            BarTable& bar = trigger.AddComponent<BarTable>();
            bar.modifier = modifier;
            BoxCollider& volume = trigger.AddComponent<BoxCollider>();
            volume.isTrigger = true;
            volume.center = {0, 1, 0};
            // Spans the whole track width, but only z -1 to 1, well inside the painted floor's
            // -2.5 to 2.5.
            volume.size = {2 * kTrackHalfWidth, 2, 2};
          }};
}

Template LevelEndTemplate() {
  using Part = Mesh::Part;
  auto paint = Paint(palette::kWhite, 0.5f);
  // A chequered strip across the track under an arch with a banner.
  std::vector<Part> parts;
  constexpr int kSquares = 14;
  const float square = 2 * kTrackHalfWidth / kSquares;
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < kSquares; ++i)
      parts.push_back(
          {Mesh::Box({square, 0.02f, square}),
           Place({-kTrackHalfWidth + square * (i + 0.5f), 0.01f, square * (row - 0.5f)}),
           (i + row) % 2 ? palette::kDark : palette::kWhite});
  for (float side : {-kTrackHalfWidth - 0.2f, kTrackHalfWidth + 0.2f})
    parts.push_back({Mesh::Box({0.4f, 5, 0.4f}), Place({side, 2.5f, 0}), palette::kGold});
  parts.push_back(
      {Mesh::Box({2 * kTrackHalfWidth + 0.8f, 1.0f, 0.3f}), Place({0, 5, 0}), palette::kCloth});
  auto arch = Mesh::Compose("Finish", parts);
  return {"Level End", [arch, paint](GameObject& root) {
            // No blob: one under the arch and its strip spans the track like a stain.
            AddMesh(Child(root, "Finish"), arch, paint, /*castShadows=*/false);
            GameObject& trigger = Child(root, "Trigger");
            trigger.SetTag("LevelEnd");
            trigger.AddComponent<LevelEnd>();
            BoxCollider& volume = trigger.AddComponent<BoxCollider>();
            volume.isTrigger = true;
            volume.center = {0, 2, 0};
            volume.size = {2 * kTrackHalfWidth, 4, 1};
          }};
}

}  // namespace sr
