/*
 * Cuts the unit cube down to the three faces whose normals point along a positive axis, in both
 * windings, and finds which axes of a box to flip so that those faces turn to the eye. The
 * reversed flag from FacingEye must choose the mesh from NearFaces, or the winding comes out
 * wrong.
 */
#include "platform/render/near_faces.h"

#include <array>
#include <vector>

namespace sr {

namespace {

std::shared_ptr<const Mesh> BuildNearFaces(bool reversed) {
  const std::shared_ptr<const Mesh> cube = BuiltinMesh("Cube");
  const auto& from = cube->vertices();
  const auto& order = cube->indices();
  std::vector<Vertex> vertices;
  // Maps a cube vertex to its copy, ~0u while not yet copied, so triangles sharing a corner still
  // share it.
  std::vector<std::uint32_t> indices, placeOf(from.size(), ~0u);
  for (std::size_t t = 0; t + 2 < order.size(); t += 3) {
    const Vec3 n = from[order[t]].normal;
    if (n.x + n.y + n.z <= 0) continue;
    // Reversing swaps the last two corners, 0 1 2 becoming 0 2 1; normals stay as they are.
    for (const std::size_t k : {t, reversed ? t + 2 : t + 1, reversed ? t + 1 : t + 2}) {
      std::uint32_t& place = placeOf[order[k]];
      if (place == ~0u) {
        place = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back(from[order[k]]);
      }
      indices.push_back(place);
    }
  }
  return std::make_shared<const Mesh>(reversed ? "Cube Near Faces Reversed" : "Cube Near Faces",
                                      std::move(vertices), std::move(indices));
}

}  // namespace

const std::shared_ptr<const Mesh>& NearFaces(bool reversed) {
  static const std::array<std::shared_ptr<const Mesh>, 2> faces = {BuildNearFaces(false),
                                                                   BuildNearFaces(true)};
  return faces[reversed ? 1 : 0];
}

FacingPlacement FacingEye(const Mat4& box, Vec3 eye) {
  FacingPlacement placed{box, false};
  const Vec3 a0(box[0]), a1(box[1]), a2(box[2]);
  const Vec3 toEye = eye - Vec3(box[3]);
  // The way each + side's faces are wound to, in the world: the cofactor column. A mirrored
  // box's faces are wound inwards, and the cube shows the ones whose winding faces the eye.
  const Vec3 wound[3] = {glm::cross(a1, a2), glm::cross(a2, a0), glm::cross(a0, a1)};
  // With an unrotated box at the origin and the eye at (3, -2, 5), only y flips and reversed is
  // true; a second flip would cancel it.
  for (int axis = 0; axis < 3; ++axis)
    if (glm::dot(toEye, wound[axis]) < 0) {
      placed.model[axis] = -placed.model[axis];
      placed.reversed = !placed.reversed;
    }
  return placed;
}

}  // namespace sr
