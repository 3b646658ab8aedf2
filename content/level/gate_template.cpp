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
// frame's space the track's edge is at x = 2.87.
constexpr float kOuter = kTrackHalfWidth - kGateSideOffset;
constexpr float kFrameHeight = 3.2f;
constexpr float kPost = 0.3f;
constexpr float kTableHeight = 0.96f;
constexpr float kChairHeight = 0.5f;  // seat of the guest at the table
constexpr float kChairOut = 0.75f;    // from the table's centre toward the track's edge
// The figure on top stands at the outer end of the beam, by the track's edge, whatever the
// gate's width: from anywhere in the runner's lane the lines of sight to the amounts of the
// gates down the track pass inward of it.
constexpr float kPeopleIn = 0.45f;  // world units in from the frame's outer edge

// The sign painted on the collect area, so a gain and a loss differ in shape as well as in
// colour: a plus on a gate that gives plates, a bar on one that takes them.
// One sign on each side of the frame, so the runner sees one coming whichever way the
// frame is turned; the pad reaches under both.
constexpr float kSignLength = 1.6f;   // world units
constexpr float kSignStroke = 0.45f;  // world units
constexpr float kSignLift = 0.04f;    // above the ground, over the pad
constexpr float kSignDepth = 1.3f;    // from the frame, either side
constexpr float kPadDepth = kSignDepth + kSignLength / 2 + 0.2f;  // from the frame, either side

// How far across the track a gate stands depends on what it does, so that every row of gates
// asks for a steer: one that gives plates stands out by the edge, beyond the reach of a runner
// down the middle, and one that takes them reaches over the centre line, so that only a runner
// steered to the far side gets past it.
struct GateShape {
  float inner = 0;  // the frame's inner post, in the frame's space
  std::shared_ptr<const Mesh> frame, panel, pad;

  float span() const { return kOuter - inner; }
  float middle() const { return (inner + kOuter) / 2; }
};

GateShape MakeShape(float inner) {
  GateShape shape;
  shape.inner = inner;
  const float span = shape.span();
  const float middle = shape.middle();
  shape.frame = Mesh::Compose(
      "Gate Frame", {
                        {Mesh::Box({kPost, kFrameHeight, kPost}),
                         Place({inner + kPost / 2, kFrameHeight / 2, 0}), palette::kWhite},
                        {Mesh::Box({kPost, kFrameHeight, kPost}),
                         Place({kOuter - kPost / 2, kFrameHeight / 2, 0}), palette::kWhite},
                        {Mesh::Box({span, 0.4f, 0.45f}), Place({middle, kFrameHeight + 0.2f, 0}),
                         palette::kGold},
                    });
  shape.panel = Mesh::Box({span - 2 * kPost, kFrameHeight - 0.2f, 0.06f});
  shape.pad = BoxBetween({-span / 2, 0.005f, -kPadDepth}, {span / 2, 0.03f, kPadDepth});
  return shape;
}

struct GateLook {
  GateShape gives, takes;
  // The plus is the minus bar crossed by `upright`: two boxes that batch with every other.
  std::shared_ptr<const Mesh> table, chair, minus, upright;
  std::vector<std::shared_ptr<const Mesh>> people;
  std::shared_ptr<Material> paint, positive, negative, area, sign;
};

GateLook MakeLook() {
  using Part = Mesh::Part;
  GateLook look;
  look.gives = MakeShape(kGiftInnerEdge - kGateSideOffset);
  look.takes = MakeShape(-kTakerReach - kGateSideOffset);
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

// Gives the gate the shape of what it does: when it is made, for its authored type and amount,
// and again once it is configured, since a gate built from a layout takes its item's after it
// was made.
class GateSpan : public Component {
 public:
  std::shared_ptr<const GateLook> look;
  Ref<Gate> gate;
  Ref<MeshRenderer> frame, positivePanel, negativePanel, pad;
  Ref<BoxCollider> area;

  void Fit() {
    const Gate* configured = gate.get();
    if (!look || !configured) return;
    const GateShape& shape = configured->ShowsPositive() ? look->gives : look->takes;
    for (MeshRenderer* panel : {positivePanel.get(), negativePanel.get()})
      if (panel) {
        panel->mesh = shape.panel;
        MoveAcross(panel->transform(), shape.middle());
      }
    if (MeshRenderer* drawn = frame.get()) drawn->mesh = shape.frame;
    if (MeshRenderer* drawn = pad.get()) drawn->mesh = shape.pad;
    if (BoxCollider* trigger = area.get()) {
      trigger->size.x = shape.span();
      MoveAcross(trigger->transform(), shape.middle());
    }
  }

 protected:
  void OnFirstFrame() override { Fit(); }

 private:
  static void MoveAcross(Transform& part, float x) {
    Vec3 at = part.localPosition();
    at.x = x;
    part.SetLocalPosition(at);
  }
};

void BuildGate(GameObject& root, const std::shared_ptr<const GateLook>& shared,
               const TableFurnisher& furnishTable, Gate::Type type, float modifier) {
  const GateLook& look = *shared;
  Gate& gate = root.AddComponent<Gate>();
  gate.type = type;
  gate.modifier = modifier;

  GameObject& model = Child(root, "Model");
  MeshRenderer& frame = AddMesh(Child(model, "Frame"), nullptr, look.paint);

  GameObject& positive = Child(model, "Positive", {0, kFrameHeight / 2, 0});
  MeshRenderer& positivePanel = AddMesh(positive, nullptr, look.positive, false);
  positive.SetActive(false);
  GameObject& negative = Child(model, "Negative", {0, kFrameHeight / 2, 0});
  MeshRenderer& negativePanel = AddMesh(negative, nullptr, look.negative, false);
  negative.SetActive(false);
  // Each sign shows with its panel, down on the collect area.
  for (const float z : {-kSignDepth, kSignDepth}) {
    const Vec3 at{0, kSignLift - kFrameHeight / 2, z};
    GameObject& plus = Child(positive, "Plus", at);
    AddMesh(plus, look.minus, look.sign, false);
    AddMesh(Child(plus, "Upright"), look.upright, look.sign, false);
    AddMesh(Child(negative, "Minus", at), look.minus, look.sign, false);
  }

  GameObject& area = Child(model, "Collect Area");
  area.SetTag("Multiplier");
  BoxCollider& trigger = area.AddComponent<BoxCollider>();
  trigger.isTrigger = true;
  trigger.center = {0, 1.5f, 0};
  trigger.size = {1, 3, 1.2f};
  MeshRenderer& pad = AddMesh(area, nullptr, look.area, false);

  GameObject& table = Child(model, "Table", {kOuter - 0.82f, kTableHeight, 0});
  AddMesh(table, look.table, look.paint);
  if (furnishTable) furnishTable(table);
  // Someone seated at the table's outer side, turned to the table and the track; the same
  // on either side of the track, which the frame's turn mirrors.
  GameObject& chair = Child(model, "Chair", {kOuter - 0.82f + kChairOut, kChairHeight, 0});
  AddMesh(chair, look.chair, look.paint);
  AddSeatedPerson(chair, {0, 0, 0}, -90, 2 + static_cast<int>(type) % 2);

  GameObject& people = Child(model, "People", {kOuter - kPeopleIn, kFrameHeight + 0.4f, 0});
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

  GateSpan& span = root.AddComponent<GateSpan>();
  span.look = shared;
  span.gate = gate;
  span.frame = frame;
  span.positivePanel = positivePanel;
  span.negativePanel = negativePanel;
  span.pad = pad;
  span.area = trigger;
  span.Fit();
}

}  // namespace

Template GateTemplate(TableFurnisher furnishTable, Gate::Type type, float modifier) {
  auto look = std::make_shared<const GateLook>(MakeLook());
  return {"Gate", [look, furnishTable = std::move(furnishTable), type, modifier](GameObject& root) {
            BuildGate(root, look, furnishTable, type, modifier);
          }};
}

}  // namespace sr
