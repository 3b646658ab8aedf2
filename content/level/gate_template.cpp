#include "content/level/seated_people.h"
#include "content/level/track_look.h"
#include "content/level/track_templates.h"
#include "game/level/gate_label.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"

namespace sr {
namespace {

// A gate's parts sit under its frame, which Setup turns to the item's yaw: 0 on the right of
// the track, 180 on the left, so one layout of the right-hand gate serves both sides. In the
// frame's space the gate's half of the track runs from x = -3.13 (1 off the centre line) to
// x = 2.87 (the edge).
constexpr float kInner = kGateInnerEdge - kGateSideOffset;
constexpr float kOuter = kTrackHalfWidth - kGateSideOffset;
constexpr float kSpan = kOuter - kInner;
constexpr float kMiddle = (kInner + kOuter) / 2;
constexpr float kFrameHeight = 3.2f;
constexpr float kPost = 0.3f;
constexpr float kTableHeight = 0.96f;
constexpr float kChairHeight = 0.5f;  // seat of the guest at the table
constexpr float kChairOut = 0.75f;    // from the table's centre toward the track's edge

// The sign painted on the collect area, so a gain and a loss differ in shape as well as in
// colour: a plus on a gate that gives plates, a bar on one that takes them.
// One sign on each side of the frame, so the runner sees one coming whichever way the
// frame is turned; the pad reaches under both.
constexpr float kSignLength = 1.6f;   // world units
constexpr float kSignStroke = 0.45f;  // world units
constexpr float kSignLift = 0.04f;    // above the ground, over the pad
constexpr float kSignDepth = 1.3f;    // from the frame, either side
constexpr float kPadDepth = kSignDepth + kSignLength / 2 + 0.2f;  // from the frame, either side

struct GateLook {
  // The plus is the minus bar crossed by `upright`: two boxes that batch with every other.
  std::shared_ptr<const Mesh> frame, panel, pad, table, chair, minus, upright;
  std::vector<std::shared_ptr<const Mesh>> people;
  std::shared_ptr<Material> paint, positive, negative, area, sign;
};

GateLook MakeLook() {
  using Part = Mesh::Part;
  GateLook look;
  look.frame = Mesh::Compose(
      "Gate Frame", {
                        {Mesh::Box({kPost, kFrameHeight, kPost}),
                         Place({kInner + kPost / 2, kFrameHeight / 2, 0}), palette::kWhite},
                        {Mesh::Box({kPost, kFrameHeight, kPost}),
                         Place({kOuter - kPost / 2, kFrameHeight / 2, 0}), palette::kWhite},
                        {Mesh::Box({kSpan, 0.4f, 0.45f}), Place({kMiddle, kFrameHeight + 0.2f, 0}),
                         palette::kGold},
                    });
  look.panel = Mesh::Box({kSpan - 2 * kPost, kFrameHeight - 0.2f, 0.06f});
  look.pad = BoxBetween({-kSpan / 2, 0.005f, -kPadDepth}, {kSpan / 2, 0.03f, kPadDepth});
  // Origin at the table top, where a pile stands.
  std::vector<Part> table = {
      {Mesh::Box({1.0f, 0.08f, 1.0f}), Place({0, -0.04f, 0}), palette::kCloth}};
  for (int leg = 0; leg < 4; ++leg)
    table.push_back(
        {Mesh::Box({0.08f, kTableHeight - 0.08f, 0.08f}),
         Place({leg % 2 ? 0.42f : -0.42f, -(kTableHeight + 0.08f) / 2, leg / 2 ? 0.42f : -0.42f}),
         palette::kWood});
  look.table = Mesh::Compose("Gate Table", table);
  look.minus = Mesh::Box({kSignLength, 0.02f, kSignStroke});
  look.upright = Mesh::Box({kSignStroke, 0.02f, kSignLength});
  look.chair = Mesh::Compose(
      "Gate Chair", {CylinderPart(0.24f, 0.06f, {0, -0.03f, 0}, palette::kCloth),
                     CylinderPart(0.05f, kChairHeight - 0.06f, {0, -(kChairHeight + 0.06f) / 2, 0},
                                  palette::kDark)});
  look.people = PeopleMeshes();
  look.paint = Paint(palette::kWhite, 0.6f);
  look.positive = Material::Create(ShaderKind::Unlit, palette::kPositive);
  look.negative = Material::Create(ShaderKind::Unlit, palette::kNegative);
  look.area = Material::Create(ShaderKind::Unlit, palette::kCollectArea);
  look.sign = Material::Create(ShaderKind::Unlit, palette::kDark);
  return look;
}

void BuildGate(GameObject& root, const GateLook& look, const TableFurnisher& furnishTable,
               Gate::Type type, float modifier) {
  Gate& gate = root.AddComponent<Gate>();
  gate.type = type;
  gate.modifier = modifier;

  GameObject& model = Child(root, "Model");
  AddMesh(Child(model, "Frame"), look.frame, look.paint);

  GameObject& positive = Child(model, "Positive", {kMiddle, kFrameHeight / 2, 0});
  AddMesh(positive, look.panel, look.positive, false);
  positive.SetActive(false);
  GameObject& negative = Child(model, "Negative", {kMiddle, kFrameHeight / 2, 0});
  AddMesh(negative, look.panel, look.negative, false);
  negative.SetActive(false);
  // Each sign shows with its panel, down on the collect area.
  for (const float z : {-kSignDepth, kSignDepth}) {
    const Vec3 at{0, kSignLift - kFrameHeight / 2, z};
    GameObject& plus = Child(positive, "Plus", at);
    AddMesh(plus, look.minus, look.sign, false);
    AddMesh(Child(plus, "Upright"), look.upright, look.sign, false);
    AddMesh(Child(negative, "Minus", at), look.minus, look.sign, false);
  }

  GameObject& area = Child(model, "Collect Area", {kMiddle, 0, 0});
  area.SetTag("Multiplier");
  BoxCollider& trigger = area.AddComponent<BoxCollider>();
  trigger.isTrigger = true;
  trigger.center = {0, 1.5f, 0};
  trigger.size = {kSpan, 3, 1.2f};
  MeshRenderer& pad = AddMesh(area, look.pad, look.area, false);

  GameObject& table = Child(model, "Table", {kOuter - 0.82f, kTableHeight, 0});
  AddMesh(table, look.table, look.paint);
  if (furnishTable) furnishTable(table);
  // Someone seated at the table's outer side, turned to the table and the track; the same
  // on either side of the track, which the frame's turn mirrors.
  GameObject& chair = Child(model, "Chair", {kOuter - 0.82f + kChairOut, kChairHeight, 0});
  AddMesh(chair, look.chair, look.paint);
  AddSeatedPerson(chair, {0, 0, 0}, -90, 2 + static_cast<int>(type) % 2);

  GameObject& people = Child(model, "People", {kInner + 1.5f, kFrameHeight + 0.4f, 0});
  for (const auto& figure : look.people) {
    GameObject& person = Child(people, figure->name());
    person.transform().SetLocalScale(Vec3(0.9f));
    AddMesh(person, figure, look.paint);
    person.SetActive(false);
    gate.people.push_back(Ref<GameObject>(person));
  }

  // Under the unturned root, so it faces the runner on either side.
  GameObject& label = Child(root, "Label", {0, kFrameHeight / 2 + 0.3f, -0.15f});
  TextMesh& text = label.AddComponent<TextMesh>();
  text.characterSize = 1.4f;
  text.color = palette::kWhite;
  label.AddComponent<GateLabel>();

  gate.positive = Ref<GameObject>(positive);
  gate.negative = Ref<GameObject>(negative);
  gate.model = Ref<GameObject>(model);
  gate.collectAreaMesh = Ref<MeshRenderer>(pad);
}

}  // namespace

Template GateTemplate(TableFurnisher furnishTable, Gate::Type type, float modifier) {
  auto look = std::make_shared<const GateLook>(MakeLook());
  return {"Gate", [look, furnishTable = std::move(furnishTable), type, modifier](GameObject& root) {
            BuildGate(root, *look, furnishTable, type, modifier);
          }};
}

}  // namespace sr
