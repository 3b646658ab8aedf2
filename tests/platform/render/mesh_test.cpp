#include "platform/render/mesh.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <ostream>
#include <string>
#include <utility>

#include "platform/testing/case_name.h"

namespace sr {
namespace {

class BuiltinMeshes : public ::testing::TestWithParam<std::string> {};

// Faces wound the wrong way are culled, so a wrongly wound face is a hole in the prop. The
// same holds for each of its stand-ins.
TEST_P(BuiltinMeshes, EveryFaceWindsAroundItsOwnNormal) {
  // Holds the full mesh while the loop below follows raw pointers down its chain.
  const auto builtin = BuiltinMesh(GetParam());
  ASSERT_NE(builtin, nullptr);
  for (const Mesh* mesh = builtin.get(); mesh; mesh = mesh->lod().get()) {
    const auto& v = mesh->vertices();
    const auto& idx = mesh->indices();
    ASSERT_FALSE(idx.empty());
    ASSERT_EQ(idx.size() % 3, 0u);
    int wrong = 0, faces = 0;
    for (std::size_t i = 0; i < idx.size(); i += 3) {
      ASSERT_LT(idx[i + 2], v.size());
      const Vec3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
      const Vec3 face = glm::cross(b - a, c - a);
      // A sliver has no dependable direction, so it is not judged. The cross product is twice the
      // area, which puts the limit at an area of 5e-8.
      if (glm::length(face) < 1e-7f) continue;
      ++faces;
      const Vec3 normals = v[idx[i]].normal + v[idx[i + 1]].normal + v[idx[i + 2]].normal;
      // The sum of the corner normals stands for the face's outward side, which also works on
      // round surfaces where the three differ. A face at right angles to that sum counts as wrong
      // too.
      if (glm::dot(face, normals) <= 0) ++wrong;
    }
    EXPECT_GT(faces, 0);
    EXPECT_EQ(wrong, 0) << wrong << " of " << faces << " faces of " << GetParam() << " with "
                        << idx.size() / 3 << " triangles";
  }
}

TEST_P(BuiltinMeshes, IsBuiltOnceAndShared) {
  // Compares the pointers, not the geometry: a second build with equal contents would fail.
  EXPECT_EQ(BuiltinMesh(GetParam()), BuiltinMesh(GetParam()));
  EXPECT_EQ(BuiltinMesh(GetParam())->name(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Mesh, BuiltinMeshes,
                         ::testing::Values("Cube", "Plate", "Cylinder", "Sphere", "Capsule",
                                           "Plane", "Cone", "Torus", "Quad", "Tree", "Crate",
                                           "Barrel", "Rock", "Lamp", "Diamond"),
                         [](const auto& info) { return CaseName(info.param); });

// Every edge of a closed solid is walked once each way by the faces on either side of it:
// a face left out where a ring shrinks to a pole or a cap is fanned shows as a hole.
class ClosedSolids : public ::testing::TestWithParam<std::string> {};

TEST_P(ClosedSolids, EveryEdgeIsSharedByTwoFacesWithNoneOfNoArea) {
  using Point = std::array<long, 3>;
  // Faces that meet at a hard edge may have separate vertices there with different normals, so
  // corners are matched by place and not by index. Rounding to a ten-thousandth absorbs float
  // error: 0.50001 and 0.49999 both become 5000.
  const auto at = [](Vec3 p) {
    return Point{std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
  };
  for (const Mesh* mesh = BuiltinMesh(GetParam()).get(); mesh; mesh = mesh->lod().get()) {
    const auto& v = mesh->vertices();
    const auto& idx = mesh->indices();
    std::map<std::pair<Point, Point>, int> walked;  // directed edge -> times
    int flat = 0;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
      const Point p[3] = {at(v[idx[i]].position), at(v[idx[i + 1]].position),
                          at(v[idx[i + 2]].position)};
      // Two corners on the same rounded point leave the triangle without area.
      if (p[0] == p[1] || p[1] == p[2] || p[2] == p[0]) ++flat;
      for (int e = 0; e < 3; ++e) ++walked[{p[e], p[(e + 1) % 3]}];
    }
    const std::string what = GetParam() + " with " + std::to_string(idx.size() / 3) + " triangles";
    EXPECT_EQ(flat, 0) << what;
    int open = 0;
    for (const auto& [edge, times] : walked) {
      const auto back = walked.find({edge.second, edge.first});
      // The counts must agree as well, so an edge walked twice one way needs two walks back. On a
      // flat square cut in two, the diagonal is walked once each way by its two triangles.
      if (back == walked.end() || back->second != times) ++open;
    }
    EXPECT_EQ(open, 0) << what;
  }
}

INSTANTIATE_TEST_SUITE_P(Mesh, ClosedSolids,
                         ::testing::Values("Cube", "Plate", "Cylinder", "Sphere", "Torus"),
                         [](const auto& info) { return CaseName(info.param); });

// The balls' stand-ins, by the share of the screen's height their bounds cover: 0 is the
// full mesh, 1 its stand-in, 2 that one's, and so on.
struct DetailCase {
  const char* name;
  const char* mesh;
  float screenHeight;
  int standIn;
};
// GoogleTest finds this by its name and prints the case's name in place of its raw bytes.
void PrintTo(const DetailCase& c, std::ostream* os) { *os << c.name; }

class DetailBySize : public ::testing::TestWithParam<DetailCase> {};

TEST_P(DetailBySize, TheCoarsestStandInFineEnoughForTheSizeIsDrawn) {
  const DetailCase& c = GetParam();
  const auto mesh = BuiltinMesh(c.mesh);
  // Points at the shared_ptr each mesh holds for the next one, which works because lod() returns a
  // reference and not a temporary.
  const std::shared_ptr<const Mesh>* expected = &mesh;
  for (int i = 0; i < c.standIn; ++i) {
    ASSERT_NE((*expected)->lod(), nullptr) << c.name;
    expected = &(*expected)->lod();
  }
  EXPECT_EQ(Mesh::AtScreenHeight(mesh, c.screenHeight), *expected) << c.name;
}

const DetailCase kDetailCases[] = {
    {"a_head_close_up", "Sphere", 0.3f, 0},
    {"just_at_the_full_balls_size", "Sphere", 0.05f, 0},
    {"a_lamp_down_the_track", "Sphere", 0.03f, 1},
    {"just_at_the_middle_balls_size", "Sphere", 0.015f, 1},
    {"a_guest_at_a_far_table", "Sphere", 0.01f, 2},
    {"nothing_coarser_than_the_coarsest", "Sphere", 0, 2},
    {"a_near_plate", "Plate", 0.2f, 0},
    {"a_far_plate", "Plate", 0.01f, 1},
    {"a_mesh_with_no_stand_in", "Cube", 0.001f, 0},
};
INSTANTIATE_TEST_SUITE_P(Mesh, DetailBySize, ::testing::ValuesIn(kDetailCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MeshDetail, EachBallStandInHasFewerFacesThanTheOneBefore) {
  const Mesh* finer = BuiltinMesh("Sphere").get();
  for (const Mesh* coarser = finer->lod().get(); coarser; coarser = coarser->lod().get()) {
    EXPECT_LT(coarser->indices().size(), finer->indices().size());
    EXPECT_LT(coarser->lodScreenHeight(), finer->lodScreenHeight()) << "drawn smaller still";
    finer = coarser;
  }
}

TEST(MeshShapes, BoundsMatchTheAskedSizes) {
  // The sizes halve to 1, 2 and 3, which floats hold exactly, so no tolerance is needed.
  EXPECT_EQ(Mesh::Box({2, 4, 6})->bounds().size(), Vec3(2, 4, 6));
  // The asked height of 3 includes the round caps, and the width is twice the radius.
  const Bounds capsule = Mesh::Capsule(0.5f, 3)->bounds();
  EXPECT_NEAR(capsule.size().y, 3, 1e-4f);
  EXPECT_NEAR(capsule.size().x, 1, 1e-4f);
  // The cone stands with its base at y = 0; it is not centred on the origin.
  const Bounds cone = Mesh::Cone(1, 2)->bounds();
  EXPECT_NEAR(cone.min.y, 0, 1e-5f);
  EXPECT_NEAR(cone.max.y, 2, 1e-5f);
  EXPECT_NEAR(BuiltinMesh("Tree")->bounds().min.y, 0, 1e-4f) << "props stand on the ground";
  EXPECT_EQ(BuiltinMesh("Unknown"), nullptr);
}

}  // namespace
}  // namespace sr
