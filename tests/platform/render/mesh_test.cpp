#include "platform/render/mesh.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/testing/case_name.h"

namespace sr {
namespace {

class BuiltinMeshes : public ::testing::TestWithParam<std::string> {};

// Faces wound the wrong way are culled, so a wrongly wound face is a hole in the prop.
TEST_P(BuiltinMeshes, EveryFaceWindsAroundItsOwnNormal) {
  const auto mesh = BuiltinMesh(GetParam());
  ASSERT_NE(mesh, nullptr);
  const auto& v = mesh->vertices();
  const auto& idx = mesh->indices();
  ASSERT_FALSE(idx.empty());
  ASSERT_EQ(idx.size() % 3, 0u);
  int wrong = 0, faces = 0;
  for (std::size_t i = 0; i < idx.size(); i += 3) {
    ASSERT_LT(idx[i + 2], v.size());
    const Vec3 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
    const Vec3 face = glm::cross(b - a, c - a);
    if (glm::length(face) < 1e-7f) continue;
    ++faces;
    const Vec3 normals = v[idx[i]].normal + v[idx[i + 1]].normal + v[idx[i + 2]].normal;
    if (glm::dot(face, normals) <= 0) ++wrong;
  }
  EXPECT_GT(faces, 0);
  EXPECT_EQ(wrong, 0) << wrong << " of " << faces << " faces of " << GetParam();
}

TEST_P(BuiltinMeshes, IsBuiltOnceAndShared) {
  EXPECT_EQ(BuiltinMesh(GetParam()), BuiltinMesh(GetParam()));
  EXPECT_EQ(BuiltinMesh(GetParam())->name(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Mesh, BuiltinMeshes,
                         ::testing::Values("Cube", "Plate", "Plate Sides", "Cylinder", "Sphere", "Capsule",
                                           "Plane", "Cone", "Torus", "Quad", "Tree", "Crate",
                                           "Barrel", "Rock", "Lamp", "Diamond"),
                         [](const auto& info) { return CaseName(info.param); });

// A covered plate shows its sides: they must be the very faces the whole plate shows there, or
// the pile's colours would shift where plates meet.
TEST(MeshShapes, TheSidesAreTheWallOfTheWholeCylinderAndOfItsStandIn) {
  const auto whole = BuiltinMesh("Plate"), sides = BuiltinMesh("Plate Sides");
  for (const auto& [full, wall] : {std::pair{whole, sides}, std::pair{whole->lod(), sides->lod()}}) {
    ASSERT_NE(wall, nullptr);
    const auto& v = wall->vertices();
    const auto& idx = wall->indices();
    ASSERT_FALSE(idx.empty());
    for (std::size_t i = 0; i < idx.size(); i += 3) {
      bool found = false;
      const auto& fv = full->vertices();
      const auto& fi = full->indices();
      for (std::size_t j = 0; j < fi.size() && !found; j += 3) {
        found = true;
        for (int k = 0; k < 3; ++k)
          found = found && fv[fi[j + k]].position == v[idx[i + k]].position &&
                  fv[fi[j + k]].normal == v[idx[i + k]].normal;
      }
      EXPECT_TRUE(found) << wall->name() << " face " << i / 3;
    }
    EXPECT_LT(idx.size(), full->indices().size()) << "no top and no bottom";
    EXPECT_EQ(wall->bounds().min, full->bounds().min);
  }
}

TEST(MeshShapes, BoundsMatchTheAskedSizes) {
  EXPECT_EQ(Mesh::Box({2, 4, 6})->bounds().size(), Vec3(2, 4, 6));
  const Bounds capsule = Mesh::Capsule(0.5f, 3)->bounds();
  EXPECT_NEAR(capsule.size().y, 3, 1e-4f);
  EXPECT_NEAR(capsule.size().x, 1, 1e-4f);
  const Bounds cone = Mesh::Cone(1, 2)->bounds();
  EXPECT_NEAR(cone.min.y, 0, 1e-5f);
  EXPECT_NEAR(cone.max.y, 2, 1e-5f);
  EXPECT_NEAR(BuiltinMesh("Tree")->bounds().min.y, 0, 1e-4f) << "props stand on the ground";
  EXPECT_EQ(BuiltinMesh("Unknown"), nullptr);
}

}  // namespace
}  // namespace sr
