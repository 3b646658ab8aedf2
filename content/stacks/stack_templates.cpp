#include "content/stacks/stack_templates.h"

#include <glm/gtc/matrix_transform.hpp>
#include <deque>
#include <memory>
#include <string>
#include <utility>

#include "game/stacks/feedback.h"
#include "game/stacks/plate.h"
#include "game/stacks/stack_controller.h"
#include "game/stacks/table_stack.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_mesh.h"

namespace sr {

namespace {

constexpr float kPlateDiameter = 0.8f;     // world units
constexpr float kHandSeparation = 0.09f;   // world units between held plates
constexpr float kTableSeparation = 0.14f;  // world units between a table's plates
// How far up the plate above may stand and still hide a plate's top: its full height, rim
// included, less a little; and how far aside, a tenth of a pixel of a near plate.
constexpr float kCoverReach = 0.1f;    // the plate's own units
constexpr float kCoverSlack = 0.002f;  // world units

// The sparkle over a plate dropped at a gap. Made only then: a pile of thousands of plates
// carries no sparkles it would never show.
const Template& PlacementSparkleTemplate() {
  static const Template sparkle{"Placement Sparkle", [](GameObject& root) {
                                  ParticleSystem& sparks = root.AddComponent<ParticleSystem>();
                                  sparks.burstCount = 10;
                                  sparks.spreadAngle = 80;
                                  sparks.startSpeedMin = 1.5f;
                                  sparks.startSpeedMax = 3;
                                  sparks.startLifetimeMin = 0.3f;
                                  sparks.startLifetimeMax = 0.6f;
                                  sparks.startSizeMin = 0.08f;
                                  sparks.startSizeMax = 0.16f;
                                  sparks.startColor = {1, 1, 1, 1};
                                  sparks.startColorAlt = {1.0f, 0.9f, 0.5f, 1};
                                }};
  return sparkle;
}

struct PlateKind {
  const char* name;
  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<Material> body;
  std::shared_ptr<const Mesh> sides;  // what shows of it under the plate above
};

void BuildPlate(GameObject& root, const PlateKind& kind) {
  World& world = root.world();
  Plate& plate = root.AddComponent<Plate>();

  // Held plates are placed by their stack, so the body must not fall before the plate's
  // first frame takes it over.
  Rigidbody& physicsBody = root.AddComponent<Rigidbody>();
  physicsBody.isKinematic = true;
  physicsBody.useGravity = false;
  physicsBody.mass = 0.3f;
  // Dropped plates become triggers; touching each other means nothing.
  physicsBody.crowd = true;
  BoxCollider& collider = root.AddComponent<BoxCollider>();
  // Thinner than the spacing in a hand, so held plates never overlap their neighbours.
  collider.size = {kPlateDiameter, 0.08f, kPlateDiameter};
  collider.center = {0, 0.02f, 0};

  GameObject& model = world.CreateObject("Model", &root.transform());
  model.transform().SetLocalScale({kPlateDiameter, 1, kPlateDiameter});
  MeshRenderer& renderer = model.AddComponent<MeshRenderer>(kind.mesh, kind.body);
  renderer.castShadows = false;
  // In a hand, the plate above hides this one's top while it stands straight on it.
  renderer.cover.mesh = kind.sides;
  renderer.cover.reach = kCoverReach;
  renderer.cover.slack = kCoverSlack;

  plate.rb = Ref<Rigidbody>(physicsBody);
  plate.modelCollider = Ref<Collider>(collider);
  plate.meshRenderer = Ref<MeshRenderer>(renderer);
  plate.placementSparkle = &PlacementSparkleTemplate();
}

}  // namespace

namespace {

// Made once per set, as the built-in meshes are: the hands and every table share the same
// meshes, so all their plates batch together and far plates keep their plain stand-in.
const std::vector<PlateKind>& PlateKinds(const PlateSet& set) {
  // Templates point at their kinds: a deque keeps every set's kinds where they are.
  static std::deque<std::pair<PlateSet, std::vector<PlateKind>>> made;
  for (const auto& [known, kinds] : made)
    if (known == set) return kinds;
  std::vector<PlateKind> kinds;
  for (const PlateLook& look : set) {
    auto body = Material::Create(ShaderKind::Lit, look.body);
    body->SetFloat("_Shininess", 0.8f);
    body->SetName(look.name);
    // A rim is painted into the plate's own mesh, so a rimmed plate is still one renderer.
    std::shared_ptr<const Mesh> mesh = BuiltinMesh("Plate");
    if (look.rim.a > 0) {
      const Mat4 band = glm::translate(Mat4(1.0f), Vec3{0, 0.08f, 0});
      const auto rimmed = Mesh::Combine(
          std::string(look.name) + " Mesh",
          {{mesh, Mat4(1.0f), Color{}}, {Mesh::Torus(0.47f, 0.025f, 28, 6), band, look.rim}});
      // Too far off to see a rim, it is drawn as the plain plate's stand-in.
      mesh = Mesh::WithLod(*rimmed, mesh->lod(), mesh->lodScreenHeight());
    }
    kinds.push_back({look.name, mesh, body, BuiltinMesh("Plate Sides")});
  }
  made.emplace_back(set, std::move(kinds));
  return made.back().second;
}

}  // namespace

std::vector<Template> PlateTemplates(const PlateSet& set) {
  std::vector<Template> templates;
  for (const PlateKind& kind : PlateKinds(set)) {
    // The kinds are made once and never change, so a template can point at its own.
    templates.push_back({kind.name, [&kind](GameObject& root) { BuildPlate(root, kind); }});
  }
  return templates;
}

void RepaintPlate(Plate& plate, const PlateSet& set, std::size_t kind) {
  const std::vector<PlateKind>& kinds = PlateKinds(set);
  MeshRenderer* renderer = plate.meshRenderer.get();
  if (!renderer) return;
  const PlateKind& look = kinds[kind % kinds.size()];
  renderer->mesh = look.mesh;
  renderer->SetSharedMaterial(look.body);
  renderer->cover.mesh = look.sides;
}

Template FloatingNumberTemplate() {
  return {"Floating Number", [](GameObject& root) {
            World& world = root.world();
            GameObject& labelObject = world.CreateObject("Label", &root.transform());
            TextMesh& label = labelObject.AddComponent<TextMesh>();
            label.characterSize = 0.55f;
            label.color = {1.0f, 0.92f, 0.35f, 1};
            label.billboard = true;
            Feedback& feedback = labelObject.AddComponent<Feedback>();
            feedback.textLabel = Ref<TextMesh>(label);

            // Springs up, rises while it holds, fades, and its end removes the number. Each
            // plate more of a stream plays it again from where it stands: it pulses with the
            // count and holds until the last plate has come.
            Transform& motion = labelObject.transform();
            motion.SetLocalScale(Vec3(0.3f));
            const Ref<Feedback> done(feedback);
            const Color shown = label.color;
            auto fade = [done](Color c) {
              if (Feedback* f = done.get())
                if (TextMesh* text = f->textLabel.get()) text->color = c;
            };
            auto current = [done]() -> Color {
              const Feedback* f = done.get();
              const TextMesh* text = f ? f->textLabel.get() : nullptr;
              return text ? text->color : Color{};
            };
            auto play = [done, &world, shown, fade, current] {
              Feedback* f = done.get();
              TextMesh* text = f ? f->textLabel.get() : nullptr;
              if (!text) return;
              Tweens& tweens = world.tweens();
              Transform& moved = text->transform();
              tweens.KillAll(moved.gameObject());
              tweens.KillAll(*text);
              text->color = shown;
              tweens.Sequence()
                  .Append(tweens.Scale(moved, 1.0f, 0.18f).SetEase(Ease::OutBack))
                  .Join(tweens.LocalMove(moved, {0, 1.1f, 0}, 0.75f).SetEase(Ease::OutCubic))
                  .Append(tweens.To<Color>(text, current, fade, shown.WithAlpha(0), 0.25f))
                  .AppendCallback([done] {
                    if (Feedback* gone = done.get()) gone->OnCompleteAnim();
                  });
            };
            feedback.replay = [done, play] {
              Feedback* f = done.get();
              TextMesh* text = f ? f->textLabel.get() : nullptr;
              if (!text) return;
              text->transform().SetLocalScale(Vec3(1.2f));  // a pulse for the count
              play();
            };
            play();
          }};
}

ParticleSystem& AddArrivalBurst(GameObject& parent) {
  GameObject& object = parent.world().CreateObject("Arrival Burst", &parent.transform());
  ParticleSystem& burst = object.AddComponent<ParticleSystem>();
  burst.playOnAwake = false;
  burst.burstCount = 16;
  burst.spreadAngle = 45;
  burst.startSpeedMin = 2;
  burst.startSpeedMax = 4;
  burst.startLifetimeMin = 0.35f;
  burst.startLifetimeMax = 0.6f;
  burst.startSizeMin = 0.1f;
  burst.startSizeMax = 0.2f;
  burst.gravityModifier = 0.5f;
  burst.startColor = {1.0f, 0.85f, 0.25f, 1};
  burst.startColorAlt = {1.0f, 1.0f, 1.0f, 1};
  return burst;
}

StackController& AddHandStack(GameObject& object, GameObject& hand, int startStackCount) {
  StackController& stack = object.AddComponent<StackController>();
  stack.startStackCount = startStackCount;
  stack.plateTemplates = PlateTemplates();
  stack.feedbackTemplate = FloatingNumberTemplate();
  stack.visualParticles = Ref<ParticleSystem>(AddArrivalBurst(object));
  stack.hand = Ref<GameObject>(hand);
  stack.separation = kHandSeparation;
  stack.plateHeight = 0.05f;
  return stack;
}

TableStack& AddTableStack(GameObject& table, const PlateSet& set) {
  TableStack& stack = table.AddComponent<TableStack>();
  stack.separation = kTableSeparation;
  stack.plateTemplates = PlateTemplates(set);
  return stack;
}

}  // namespace sr
