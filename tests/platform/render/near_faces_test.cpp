#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/near_faces.h"

namespace sr {
namespace {

// A box placed in the world and an eye looking at it.
struct FacingCase {
  const char* name;
  Vec3 position;
  Vec3 turn;   // degrees about x, y, z
  Vec3 scale;  // negative mirrors
  Vec3 eye;
  int faces;  // sides the eye sees
};
void PrintTo(const FacingCase& c, std::ostream* os) { *os << c.name; }

const FacingCase kCases[] = {
    {"InFrontOnly", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, -5}, 1},
    {"BehindOnly", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 5}, 1},
    {"LeftAndBelow", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {-5, -5, 0}, 2},
    {"EveryCornerOctantUp", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {4, 5, 6}, 3},
    {"EveryCornerOctantDown", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {-4, -5, -6}, 3},
    {"TableLegFromTheTrack", {2, 0.45f, 30}, {10, 30, 0}, {0.1f, 0.9f, 0.1f}, {0, 6, 0}, 3},
    {"LongFloorFromAbove", {0, -0.5f, 135}, {0, 0, 0}, {14, 1, 300}, {0, 5, -8}, 1},
    {"MirroredBox", {1, 2, 3}, {0, 45, 0}, {-0.5f, 1, 2}, {-3, 6, -4}, 3},
    {"EyeBetweenTheSides", {0, 0, 0}, {0, 0, 0}, {4, 1, 1}, {1, 3, -3}, 2},
};

class Facing : public ::testing::TestWithParam<FacingCase> {};

// A corner as the rasteriser meets it: its place in the world and its normal as the mesh
// shader turns it.
using Corner = std::array<float, 6>;

Mat4 Placement(const FacingCase& c) {
  Mat4 m = glm::translate(Mat4(1.0f), c.position);
  m *= glm::mat4_cast(FromEuler(c.turn));
  return glm::scale(m, c.scale);
}

// The corners of the triangles of `mesh` under `model` that face `eye` (the rest are culled),
// each once, and how many such triangles there are.
struct Seen {
  std::vector<Corner> corners;
  int triangles = 0;
  bool operator==(const Seen&) const = default;
};
Seen FacingTriangles(const Mesh& mesh, const Mat4& model, Vec3 eye) {
  const glm::mat3 m(model);
  const glm::mat3 cofactor(glm::cross(m[1], m[2]), glm::cross(m[2], m[0]), glm::cross(m[0], m[1]));
  const float handed = glm::dot(m[0], glm::cross(m[1], m[2])) < 0 ? -1.0f : 1.0f;
  Seen seen;
  const auto& v = mesh.vertices();
  const auto& idx = mesh.indices();
  for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
    std::array<Vec3, 3> at;
    for (int k = 0; k < 3; ++k) at[k] = Vec3(model * Vec4(v[idx[t + k]].position, 1));
    if (glm::dot(glm::cross(at[1] - at[0], at[2] - at[0]), eye - at[0]) <= 0) continue;
    ++seen.triangles;
    for (int k = 0; k < 3; ++k) {
      const Vec3 n = cofactor * v[idx[t + k]].normal * handed;
      seen.corners.push_back({at[k].x, at[k].y, at[k].z, n.x, n.y, n.z});
    }
  }
  std::sort(seen.corners.begin(), seen.corners.end());
  seen.corners.erase(std::unique(seen.corners.begin(), seen.corners.end()), seen.corners.end());
  return seen;
}

// The same faces as the whole cube, their corners and normals exactly; a face mirrored onto its
// opposite side may be split along its other diagonal, which only moves where the highlight
// between the corners is interpolated.
TEST_P(Facing, DrawsTheFacesTheWholeCubeShows) {
  const FacingCase& c = GetParam();
  const Mat4 box = Placement(c);
  const FacingPlacement placed = FacingEye(box, c.eye);
  const Seen whole = FacingTriangles(*BuiltinMesh("Cube"), box, c.eye);
  EXPECT_EQ(whole.triangles, 2 * c.faces);
  EXPECT_EQ(FacingTriangles(*NearFaces(placed.reversed), placed.model, c.eye), whole);
}

INSTANTIATE_TEST_SUITE_P(Boxes, Facing, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FacingCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(NearFaces, HalfTheCubesCornersAndFaces) {
  const auto cube = BuiltinMesh("Cube");
  for (const bool reversed : {false, true}) {
    EXPECT_EQ(NearFaces(reversed)->vertices().size(), cube->vertices().size() / 2);
    EXPECT_EQ(NearFaces(reversed)->indices().size(), cube->indices().size() / 2);
  }
}

}  // namespace
}  // namespace sr
