#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/headless_renderer.h"
#include "platform/render/mesh_renderer.h"

namespace sr {
namespace {

constexpr Nanos kFrame = 16'666'667;
constexpr float kReach = 0.1f;    // own units
constexpr float kSlack = 0.002f;  // world units

// Two plates, one laid on the other as in a carried pile, the lower one told which is on it,
// seen by a camera looking 45 degrees down.
struct CoverCase {
  const char* name;
  Vec3 offset;        // of the upper plate from the lower one, world units
  float upperTurn;    // degrees about x
  float distance;     // world units from the eye to the lower plate, along the view
  float upperAlpha;
  bool upperShown;
  bool eyeBelow;      // the camera looks up at the pile from beneath
  bool linked;
  const char* drawnAs;  // the lower plate's mesh
};
void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }

const CoverCase kCases[] = {
    {"StraightOn", {0, 0.09f, 0}, 0, 4, 1, true, false, true, "sides"},
    {"AsideWithinTheSlack", {0.0015f, 0.09f, 0}, 0, 4, 1, true, false, true, "sides"},
    {"FarOffBothCoarse", {0, 0.09f, 0}, 0, 60, 1, true, false, true, "coarse sides"},
    {"AsideBeyondTheSlack", {0.01f, 0.09f, 0}, 0, 4, 1, true, false, true, "whole"},
    {"TooHighToHideTheTop", {0, 0.2f, 0}, 0, 4, 1, true, false, true, "whole"},
    {"UnderneathInstead", {0, -0.09f, 0}, 0, 4, 1, true, false, true, "whole"},
    {"Tilted", {0, 0.09f, 0}, 10, 4, 1, true, false, true, "whole"},
    {"SeeThrough", {0, 0.09f, 0}, 0, 4, 0.5f, true, false, true, "whole"},
    {"SwitchedOff", {0, 0.09f, 0}, 0, 4, 1, false, false, true, "whole"},
    {"SeenFromBeneath", {0, 0.09f, 0}, 0, 4, 1, true, true, true, "whole"},
    {"NotLinked", {0, 0.09f, 0}, 0, 4, 1, true, false, false, "whole"},
};

class Cover : public ::testing::TestWithParam<CoverCase> {
 protected:
  Cover() : renderer_(world_) {
    GameObject& cam = world_.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    camera_ = &cam.AddComponent<Camera>();
    camera_->nearClipPlane = 0.1f;
  }

  // A plate of the kind carried piles hold, at `position`.
  MeshRenderer& AddPlate(Vec3 position, Quat rotation, float alpha) {
    GameObject& plate = world_.CreateObject("Plate");
    plate.transform().SetPosition(position);
    plate.transform().SetRotation(rotation);
    plate.transform().SetLocalScale({0.8f, 1, 0.8f});
    auto paint = Material::Create(ShaderKind::Lit, {1, 1, 1, alpha});
    MeshRenderer& renderer = plate.AddComponent<MeshRenderer>(BuiltinMesh("Plate"), paint);
    renderer.cover.mesh = BuiltinMesh("Plate Sides");
    renderer.cover.reach = kReach;
    renderer.cover.slack = kSlack;
    return renderer;
  }

  // How the frame draws the lower plate: whole, or as the detailed or coarse sides.
  std::string DrawnAs() {
    world_.Frame(kFrame);
    const RenderFrame& frame = renderer_.frame();
    const auto plate = BuiltinMesh("Plate");
    const auto sides = BuiltinMesh("Plate Sides");
    int whole = 0, detailedSides = 0, coarseSides = 0;
    for (const MeshBatch& batch : frame.batches) {
      if (batch.mesh == sides) detailedSides += batch.instanceCount;
      if (batch.mesh == sides->lod()) coarseSides += batch.instanceCount;
      if (batch.mesh == plate || batch.mesh == plate->lod()) whole += batch.instanceCount;
    }
    if (detailedSides + coarseSides == 0) {
      EXPECT_GE(whole, 1);
      return "whole";
    }
    EXPECT_EQ(detailedSides + coarseSides, 1);
    return coarseSides ? "coarse sides" : "sides";
  }

  World world_;
  HeadlessRenderer renderer_;
  Camera* camera_ = nullptr;
};

TEST_P(Cover, APlateIsDrawnAsItsSidesOnlyWhileThePlateOnItHidesItsTop) {
  const CoverCase& c = GetParam();
  const float down = c.eyeBelow ? -45.0f : 45.0f;
  camera_->transform().SetRotation(glm::angleAxis(glm::radians(down), Vec3(1, 0, 0)));
  const Vec3 view = camera_->transform().forward();
  const Vec3 lowerAt = view * c.distance;
  MeshRenderer& lower = AddPlate(lowerAt, Quat(1, 0, 0, 0), 1);
  MeshRenderer& upper = AddPlate(lowerAt + c.offset,
                                 glm::angleAxis(glm::radians(c.upperTurn), Vec3(1, 0, 0)),
                                 c.upperAlpha);
  if (c.linked) lower.cover.by = Ref<MeshRenderer>(upper);
  if (!c.upperShown) upper.SetEnabled(false);
  EXPECT_EQ(DrawnAs(), c.drawnAs);
}

INSTANTIATE_TEST_SUITE_P(Piles, Cover, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CoverCase>& info) {
                           return std::string(info.param.name);
                         });

// A coarse plate under a detailed one does not fit it: it is drawn whole. The plates sit
// where the lower one just turns coarse, the upper one, nearer the eye, not yet.
TEST_F(Cover, ACoarsePlateUnderADetailedOneStaysWhole) {
  camera_->transform().SetRotation(glm::angleAxis(glm::radians(45.0f), Vec3(1, 0, 0)));
  const auto plate = BuiltinMesh("Plate");
  const Vec3 view = camera_->transform().forward();
  // The depth at which a plate turns coarse, from its bounding sphere.
  const float sphere = glm::length(plate->bounds().size() * 0.5f);
  const float turn = sphere / (plate->lodScreenHeight() *
                               std::tan(glm::radians(camera_->fieldOfView) * 0.5f));
  // The upper plate's centre is nearer by the rise's share along the view.
  const float rise = 0.09f;
  const float nearer = rise * std::sin(glm::radians(45.0f));
  const Vec3 lowerAt = view * (turn + nearer * 0.5f) - Vec3(0, 0.02f, 0);
  MeshRenderer& lower = AddPlate(lowerAt, Quat(1, 0, 0, 0), 1);
  MeshRenderer& upper = AddPlate(lowerAt + Vec3(0, rise, 0), Quat(1, 0, 0, 0), 1);
  lower.cover.by = Ref<MeshRenderer>(upper);
  world_.Frame(kFrame);
  const RenderFrame& frame = renderer_.frame();
  int detailed = 0, coarse = 0;
  for (const MeshBatch& batch : frame.batches) {
    if (batch.mesh == plate) detailed += batch.instanceCount;
    if (batch.mesh == plate->lod()) coarse += batch.instanceCount;
  }
  ASSERT_EQ(detailed, 1) << "the upper plate is detailed";
  EXPECT_EQ(coarse, 1) << "the lower one coarse and whole";
}

}  // namespace
}  // namespace sr
