/*
 * Supplies the track's props with geometry, paint and scene objects. Shapes are made as parts,
 * each a mesh with a placement matrix and a colour, which are composed into one mesh; only the
 * wedge is built vertex by vertex. The small helpers at the end attach such meshes to objects.
 */
#include "content/level/track_look.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"

namespace sr {
namespace {

// Adds a flat face with its own normal, wound so that it faces along `outward`.
void Face(std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices,
          std::initializer_list<Vec3> corners, Vec3 outward) {
  // Taken before the corners are appended, so the indices below point at this face's own vertices.
  const auto base = static_cast<std::uint32_t>(vertices.size());
  for (Vec3 corner : corners) vertices.push_back({corner, outward, {0, 0}, {}});
  const Vec3* p = corners.begin();
  // Callers may list corners in either direction, at least three of them. In Wedge the underside
  // already agrees with its normal, while the slope's cross product points against it and is
  // flipped.
  const bool flip = glm::dot(glm::cross(p[1] - p[0], p[2] - p[0]), outward) < 0;
  // Fans out from the first corner, so four corners give triangles 0-1-2 and 0-2-3; the face has
  // to be flat and convex.
  for (std::uint32_t i = 1; i + 1 < corners.size(); ++i) {
    if (flip)
      indices.insert(indices.end(), {base, base + i + 1, base + i});
    else
      indices.insert(indices.end(), {base, base + i, base + i + 1});
  }
}

std::shared_ptr<const Mesh> Figure(const char* name, Color shirt, Color trousers, Color hat,
                                   bool tallHat) {
  using Part = Mesh::Part;
  // Heights stack up from the soles: legs from 0 to 0.75, the torso from there to 1.35, the head
  // centred at 1.55. Changing one part means moving those above it.
  std::vector<Part> parts = {
      {Mesh::Box({0.18f, 0.75f, 0.2f}), Place({-0.12f, 0.375f, 0}), trousers},
      {Mesh::Box({0.18f, 0.75f, 0.2f}), Place({0.12f, 0.375f, 0}), trousers},
      {Mesh::Box({0.5f, 0.6f, 0.3f}), Place({0, 1.05f, 0}), shirt},
      {Mesh::Box({0.14f, 0.55f, 0.16f}), Place({-0.33f, 1.1f, 0}, {1, 1, 1}, {0, 0, -25}), shirt},
      {Mesh::Box({0.14f, 0.55f, 0.16f}), Place({0.33f, 1.1f, 0}, {1, 1, 1}, {0, 0, 25}), shirt},
      {BuiltinMesh("Sphere"), Place({0, 1.55f, 0}, Vec3(0.4f)), palette::kSkin},
  };
  // Either hat starts near 1.68, a little into the head, so no gap shows.
  if (tallHat)
    parts.push_back(CylinderPart(0.16f, 0.35f, {0, 1.85f, 0}, hat));
  else
    parts.push_back({Mesh::Box({0.42f, 0.08f, 0.42f}), Place({0, 1.72f, 0}), hat});
  return Mesh::Compose(name, parts);
}

}  // namespace

Mat4 Place(Vec3 position, Vec3 scale, Vec3 euler) {
  // The factors apply to a vertex from right to left, so the scale acts along the mesh's own axes
  // and the rotation does not swing the position.
  Mat4 m = glm::translate(Mat4(1.0f), position);
  m *= glm::mat4_cast(FromEuler(euler));
  return glm::scale(m, scale);
}

Mesh::Part CylinderPart(float radius, float height, Vec3 center, Color color) {
  constexpr int kSegments = 12;  // around
  // Built on the first call and kept from then on. Its radius is 0.5, hence the doubled radius in
  // the scale: 0.16 gives 0.32, and 0.5 * 0.32 is 0.16 again.
  static const std::shared_ptr<const Mesh> cylinder = Mesh::Cylinder(0.5f, 1, kSegments);
  return {cylinder, Place(center, {2 * radius, height, 2 * radius}), color};
}

std::shared_ptr<const Mesh> BoxBetween(Vec3 min, Vec3 max) {
  // The box is made around its own centre, then moved to the midpoint: bounds 0 and 0.6 give a
  // size of 0.6 centred at 0.3. `min` must not exceed `max` on any axis.
  return Mesh::Combine("Box", {{Mesh::Box(max - min), Place((min + max) * 0.5f), {}}});
}

std::shared_ptr<const Mesh> Wedge(float width, float length, float height) {
  std::vector<Vertex> v;
  std::vector<std::uint32_t> i;
  const float x = width / 2;
  const Vec3 a{-x, 0, 0}, b{x, 0, 0}, c{x, 0, length}, d{-x, 0, length};
  const Vec3 e{x, height, length}, f{-x, height, length};
  Face(v, i, {a, b, c, d}, {0, -1, 0});
  Face(v, i, {d, c, e, f}, {0, 0, 1});
  // Perpendicular to the slope, which runs along (0, height, length): the products height * length
  // cancel out. Length and height must not both be zero, or there is nothing to normalize.
  Face(v, i, {a, b, e, f}, glm::normalize(Vec3(0, length, -height)));
  Face(v, i, {b, c, e}, {1, 0, 0});
  Face(v, i, {a, d, f}, {-1, 0, 0});
  return std::make_shared<const Mesh>("Wedge", std::move(v), std::move(i));
}

std::vector<std::shared_ptr<const Mesh>> PeopleMeshes() {
  return {
      Figure("Chef", palette::kWhite, palette::kDark, palette::kWhite, true),
      Figure("Waiter", palette::kDark, palette::kDark, palette::kCloth, false),
      Figure("Guest", {0.30f, 0.85f, 0.45f, 1}, {0.25f, 0.35f, 0.80f, 1}, palette::kGold, false),
  };
}

std::shared_ptr<Material> Paint(Color color, float shininess) {
  auto material = Material::Create(ShaderKind::Lit, color);
  material->SetFloat("_Shininess", shininess);
  return material;
}

GameObject& Child(GameObject& parent, std::string name, Vec3 localPosition) {
  // The parent is given at creation, so the position set next is relative to it.
  GameObject& child = parent.world().CreateObject(std::move(name), &parent.transform());
  child.transform().SetLocalPosition(localPosition);
  return child;
}

MeshRenderer& AddMesh(GameObject& object, std::shared_ptr<const Mesh> mesh,
                      std::shared_ptr<Material> material, bool castShadows) {
  // Returned so that the caller can set further flags, as the floor does with `ground`.
  MeshRenderer& renderer = object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
  renderer.castShadows = castShadows;
  return renderer;
}

}  // namespace sr
