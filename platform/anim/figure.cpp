/*
 * Builds a jointed body out of stretched cubes and spheres, and recolours it later. BuildFigure
 * works outwards from the hips, since each joint needs its parent object to exist first, and hangs
 * the visible shapes on the joints as separate children. Lengths are written for the nominal
 * height and multiplied by one common scale. Parts of one colour share a material, and that
 * material's name is all RestyleFigure has to find it again.
 */
#include "platform/anim/figure.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/procedural_pose.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"

namespace sr {
namespace {

// The figure is laid out for a height of 1.9 units and scaled to the style's height.
constexpr float kNominalHeight = 1.9f;

// Each of a figure's colours is one material its parts share, named for what it dresses.
constexpr const char* kSkin = "Figure Skin";
constexpr const char* kHair = "Figure Hair";
constexpr const char* kShirt = "Figure Shirt";
constexpr const char* kTrousers = "Figure Trousers";
constexpr const char* kShoes = "Figure Shoes";

// BuildFigure calls this afresh for each figure, so recolouring one figure leaves the others as
// they are.
std::shared_ptr<Material> Dye(const char* name, Color color) {
  auto material = Material::Create(ShaderKind::Lit, color);
  material->SetName(name);
  return material;
}

struct Builder {
  World& world;
  float scale;
  bool meshes;

  // `position` is relative to the parent joint, in nominal units. Only the offset is scaled, not
  // the object itself, or the factor would multiply again at each joint down a limb. The ragdoll
  // rig finds joints by this same name.
  GameObject& AddJoint(Joint joint, Transform& parent, Vec3 position) {
    GameObject& object = world.CreateObject(std::string(JointName(joint)), &parent);
    object.transform().SetLocalPosition(position * scale);
    return object;
  }

  // A box or sphere of the body, centred at `center` in the joint's space.
  void Part(GameObject& joint, const char* mesh, Vec3 center, Vec3 size,
            const std::shared_ptr<Material>& material) {
    if (!meshes) return;
    // The shape gets its own object because its size is set as local scale; on the joint itself,
    // that would stretch every limb below it.
    GameObject& part = world.CreateObject(joint.name() + " Mesh", &joint.transform());
    part.transform().SetLocalPosition(center * scale);
    part.transform().SetLocalScale(size * scale);
    part.AddComponent<MeshRenderer>(BuiltinMesh(mesh), material);
  }
};

}  // namespace

GameObject& BuildFigure(GameObject& root, const FigureStyle& style) {
  World& world = root.world();
  // Stays open until EndCreationBatch at the bottom, so an early return added in between has to
  // close it as well.
  world.BeginCreationBatch();
  // At the default height of 1.8 the scale is 1.8 / 1.9, which puts the hips at 0.95 * 1.8 / 1.9 =
  // 0.9 units.
  Builder b{world, style.height / kNominalHeight, style.meshes};
  const auto skin = Dye(kSkin, style.skin);
  const auto hair = Dye(kHair, style.hair);
  const auto shirt = Dye(kShirt, style.shirt);
  const auto trousers = Dye(kTrousers, style.trousers);
  const auto shoes = Dye(kShoes, style.shoes);

  GameObject& hips = b.AddJoint(Joint::Hips, root.transform(), {0, 0.95f, 0});
  b.Part(hips, "Cube", {0, 0, 0}, {0.32f, 0.16f, 0.2f}, trousers);
  GameObject& spine = b.AddJoint(Joint::Spine, hips.transform(), {0, 0.08f, 0});
  b.Part(spine, "Cube", {0, 0.27f, 0}, {0.36f, 0.5f, 0.22f}, shirt);
  GameObject& head = b.AddJoint(Joint::Head, spine.transform(), {0, 0.6f, 0});
  b.Part(head, "Cube", {0, -0.03f, 0}, {0.1f, 0.08f, 0.1f}, skin);
  b.Part(head, "Sphere", {0, 0.14f, 0}, {0.26f, 0.28f, 0.26f}, skin);
  // Higher and slightly further back than the skin sphere, so the hair covers the crown and leaves
  // the face, at +z, showing.
  b.Part(head, "Sphere", {0, 0.2f, -0.02f}, {0.27f, 0.18f, 0.26f}, hair);
  b.Part(head, "Cube", {0, 0.12f, 0.13f}, {0.04f, 0.05f, 0.04f}, skin);

  // The carry pose's arm chain, undone on the anchors so that trays sit level in it.
  Pose carry;
  poses::Carry(0, carry);
  for (const bool right : {true, false}) {
    // Mirrors the x offsets: the right side is at +x.
    const float side = right ? 1.0f : -1.0f;
    GameObject& upperArm = b.AddJoint(right ? Joint::UpperArmR : Joint::UpperArmL,
                                      spine.transform(), {0.23f * side, 0.5f, 0});
    b.Part(upperArm, "Cube", {0, -0.15f, 0}, {0.1f, 0.3f, 0.1f}, shirt);
    GameObject& lowerArm = b.AddJoint(right ? Joint::LowerArmR : Joint::LowerArmL,
                                      upperArm.transform(), {0, -0.3f, 0});
    b.Part(lowerArm, "Cube", {0, -0.135f, 0}, {0.09f, 0.27f, 0.09f}, skin);
    const Joint wristJoint = right ? Joint::WristR : Joint::WristL;
    GameObject& wrist = b.AddJoint(wristJoint, lowerArm.transform(), {0, -0.27f, 0});
    b.Part(wrist, "Cube", {0, -0.05f, 0}, {0.08f, 0.1f, 0.04f}, skin);
    GameObject& anchor = world.CreateObject(right ? "HandR" : "HandL", &wrist.transform());
    anchor.transform().SetLocalPosition(Vec3(0, -0.06f, 0.03f) * b.scale);
    const Joint upperJoint = right ? Joint::UpperArmR : Joint::UpperArmL;
    const Joint lowerJoint = right ? Joint::LowerArmR : Joint::LowerArmL;
    // Rotations multiply from parent to child, so in the carry pose upper arm * lower arm * wrist
    // * this inverse cancels out and the anchor takes the spine's orientation. The factors must
    // keep this order. The spine is left out, so trays still tilt with the back.
    anchor.transform().SetLocalRotation(
        glm::inverse(carry[upperJoint] * carry[lowerJoint] * carry[wristJoint]));

    GameObject& upperLeg = b.AddJoint(right ? Joint::UpperLegR : Joint::UpperLegL, hips.transform(),
                                      {0.1f * side, -0.06f, 0});
    b.Part(upperLeg, "Cube", {0, -0.21f, 0}, {0.14f, 0.42f, 0.15f}, trousers);
    GameObject& lowerLeg = b.AddJoint(right ? Joint::LowerLegR : Joint::LowerLegL,
                                      upperLeg.transform(), {0, -0.42f, 0});
    b.Part(lowerLeg, "Cube", {0, -0.21f, 0}, {0.12f, 0.42f, 0.12f}, trousers);
    GameObject& foot =
        b.AddJoint(right ? Joint::FootR : Joint::FootL, lowerLeg.transform(), {0, -0.42f, 0});
    // The ankle is at 0.95 - 0.06 - 0.42 - 0.42 = 0.05 and this box's centre 0.02 lower, so with
    // half its 0.06 height the sole comes to 0, the root's origin.
    b.Part(foot, "Cube", {0, -0.02f, 0.05f}, {0.12f, 0.06f, 0.24f}, shoes);
  }
  world.EndCreationBatch();
  return root;
}

void RestyleFigure(GameObject& root, const FigureStyle& style) {
  const std::pair<const char*, Color> colors[] = {{kSkin, style.skin},
                                                  {kHair, style.hair},
                                                  {kShirt, style.shirt},
                                                  {kTrousers, style.trousers},
                                                  {kShoes, style.shoes}};
  std::vector<MeshRenderer*> renderers;
  root.GetComponentsInChildren(renderers, true);
  for (MeshRenderer* renderer : renderers) {
    Material* material = renderer->sharedMaterial().get();
    if (!material) continue;
    // Matching by name skips renderers of other things hung on the figure, such as trays in its
    // hands. A shared material comes up once per part and simply gets the same colour again.
    for (const auto& [name, color] : colors)
      if (material->name() == name) material->SetColor(color);
  }
}

}  // namespace sr
