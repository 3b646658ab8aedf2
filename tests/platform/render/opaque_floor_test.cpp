/*
 * Checks what a frame leaves out when the settings name an opaque floor: boxes wholly under it,
 * the buried part of boxes that rise through it, and the band of sky it covers. The fixture sets
 * up a world, a headless renderer and a camera. A test then alters the floor or the camera, adds
 * boxes and calls Draw, which runs one frame and hands back the RenderFrame whose instances,
 * batches and sky band are compared.
 */
#include <gtest/gtest.h>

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

// A camera 20 above a sea at y = -7 that spreads far past the 400 unit far plane, looking
// along +z and 20 degrees down, as a level's camera looks at the track.
class OpaqueFloor : public ::testing::Test {
 protected:
  OpaqueFloor() : renderer_(world_) {
    GameObject& cam = world_.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    camera_ = &cam.AddComponent<Camera>();
    camera_->farClipPlane = 400;
    camera_->nearClipPlane = 5;
    camera_->transform().SetPosition({0, 13, 0});
    LookDown(20);
    // The height comes first, then two corners in the ground plane, whose second coordinate is
    // world z: the floor runs from z = -1000 to 4000.
    renderer_.settings().opaqueFloor = RenderSettings::Floor{-7, {-1000, -1000}, {1000, 4000}};
    paint_ = Material::Create(ShaderKind::Lit);
  }

  void LookDown(float degrees) {
    camera_->transform().SetRotation(glm::angleAxis(glm::radians(degrees), Vec3(1, 0, 0)));
  }

  MeshRenderer& AddBox(Vec3 min, Vec3 max, Quat rotation = Quat(1, 0, 0, 0)) {
    GameObject& box = world_.CreateObject("Box");
    // For a turned box, min and max describe it before the turn, which is made about its centre.
    box.transform().SetPosition((min + max) * 0.5f);
    box.transform().SetRotation(rotation);
    box.transform().SetLocalScale(max - min);
    return box.AddComponent<MeshRenderer>(BuiltinMesh("Cube"), paint_);
  }

  const RenderFrame& Draw() {
    // The frame belongs to the renderer, so read it before drawing again.
    world_.Frame(kFrame);
    return renderer_.frame();
  }

  // World y where the ray through a screen point (0 ... 1 across and up) meets the far plane.
  float FarHeight(float across, float up) const {
    const Vec3 eye = camera_->transform().position();
    const Vec3 point = camera_->ScreenToWorldPoint(
        {across * camera_->pixelWidth(), up * camera_->pixelHeight(), 1});
    // The point lies at depth 1, so scaling its offset from the eye by 400 lands on the flat far
    // plane, not at a distance of 400 along the ray.
    return (eye + (point - eye) * camera_->farClipPlane).y;
  }

  // Declared ahead of renderer_, which is built from it and so must be destroyed first.
  World world_;
  HeadlessRenderer renderer_;
  Camera* camera_ = nullptr;
  std::shared_ptr<Material> paint_;
};

struct FloorCase {
  const char* name;
  Vec3 min, max;
  float turn;    // degrees about z
  bool drawn;
  float height;  // world units the drawn box keeps along its own y
};
void PrintTo(const FloorCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base beside the fixture's.
class Beneath : public OpaqueFloor, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(Beneath, WhatTheFloorHidesIsLeftOutOrCutOffJustUnderIt) {
  const FloorCase& c = GetParam();
  AddBox(c.min, c.max, glm::angleAxis(glm::radians(c.turn), Vec3(0, 0, 1)));
  const RenderFrame& frame = Draw();
  ASSERT_EQ(frame.instances.size(), c.drawn ? 1u : 0u);
  EXPECT_EQ(frame.hidden, c.drawn ? 0 : 1);
  // Shows that the box was in view, so that the floor alone accounts for a missing one.
  EXPECT_EQ(frame.culled, 0);
  if (!c.drawn) return;
  const Mat4& model = frame.instances[0].model;
  // The second column is the box's own y axis times its height, so its length holds for a turned
  // box too.
  EXPECT_NEAR(glm::length(Vec3(model[1])), c.height, 1e-3f);
  if (c.turn == 0) {
    // Cutting the foot has to move the centre as well as shrink the box: the building goes from
    // 150 high around -65 to 17.01 high around 1.495, and its top stays at 10.
    EXPECT_NEAR(model[3].y + model[1].y * 0.5f, c.max.y, 1e-3f) << "the top stays";
  }
}

// The cut lies 0.01 under the floor at -7, so the building topping out at 10 keeps 10 + 7.01 =
// 17.01. The slab whose top is the floor keeps 0.01 of its 0.1, and the tilted box is not cut at
// all.
const FloorCase kFloorCases[] = {
    {"wholly_beneath", {-5, -60, 80}, {5, -8, 90}, 0, false, 0},
    {"a_building_rising_out_of_it", {-5, -140, 80}, {5, 10, 90}, 0, true, 17.01f},
    {"the_floor_itself", {-400, -7.1f, -200}, {400, -7, 3000}, 0, true, 0.01f},
    {"wholly_above", {-5, -2, 80}, {5, 10, 90}, 0, true, 12},
    {"tilted_keeps_its_whole_height", {-5, -50, 80}, {5, 30, 90}, 30, true, 80},
};
INSTANTIATE_TEST_SUITE_P(OpaqueFloor, Beneath, ::testing::ValuesIn(kFloorCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpaqueFloor, ABoxReachingPastTheFloorsEdgeKeepsItsFoot) {
  // The floor now starts at x = 0 while the box spans -5 to 5, so part of its foot is not covered.
  renderer_.settings().opaqueFloor->min.x = 0;
  AddBox({-5, -140, 80}, {5, 10, 90});
  const RenderFrame& frame = Draw();
  ASSERT_EQ(frame.instances.size(), 1u);
  EXPECT_NEAR(frame.instances[0].model[1].y, 150, 1e-3f);
}

TEST_F(OpaqueFloor, ACameraBelowTheFloorSeesEverything) {
  camera_->transform().SetPosition({0, -20, 0});
  AddBox({-5, -60, 80}, {5, -8, 90});
  const RenderFrame& frame = Draw();
  ASSERT_EQ(frame.instances.size(), 1u);
  EXPECT_NEAR(frame.instances[0].model[1].y, 52, 1e-3f);
  EXPECT_EQ(frame.skyFrom, 0);
  EXPECT_EQ(frame.skyTo, 1);
}

TEST_F(OpaqueFloor, TheSkyIsDrawnOnlyAboveWhereTheFloorMeetsTheFarPlane) {
  const RenderFrame& frame = Draw();
  ASSERT_TRUE(frame.drawSky);
  // The middle ray drops 400 times sin 20°, about 137, and ends near y = -124, far below the
  // floor. The sky can therefore start only above the middle of the screen.
  EXPECT_GT(frame.skyFrom, 0.5f);
  EXPECT_EQ(frame.skyTo, 1);
  // Just below the band the floor is under every ray's far end; just above, the sky shows.
  for (float across : {0.0f, 0.5f, 1.0f}) EXPECT_LT(FarHeight(across, frame.skyFrom - 0.01f), -7);
  EXPECT_GT(FarHeight(0, frame.skyFrom + 0.01f), -7);
}

TEST_F(OpaqueFloor, TheSkyIsWholeWhereTheFloorCannotHideIt) {
  const auto whole = [&](const char* why) {
    const RenderFrame& frame = Draw();
    EXPECT_TRUE(frame.drawSky) << why;
    EXPECT_EQ(frame.skyFrom, 0) << why;
    EXPECT_EQ(frame.skyTo, 1) << why;
  };
  renderer_.settings().opaqueFloor->max.y = 300;
  whole("the floor ends before the far plane");
  renderer_.settings().opaqueFloor->max.y = 4000;
  // The eye is still 2 above the floor, and the middle of the near plane, 5 ahead, is at about
  // -6.7; it is the plane's lower edge that passes -7.
  camera_->transform().SetPosition({0, -5, 0});
  whole("the near plane dips below the floor");
  renderer_.settings().opaqueFloor.reset();
  // Back at the usual height, so the missing floor is the only change from the setup.
  camera_->transform().SetPosition({0, 13, 0});
  whole("no floor");
}

TEST_F(OpaqueFloor, LookingStraightDownNoSkyIsDrawn) {
  LookDown(90);
  const RenderFrame& frame = Draw();
  EXPECT_FALSE(frame.drawSky);
  // The world holds no boxes here, so without the sky nothing is left to draw.
  EXPECT_EQ(frame.DrawCallEstimate(), 0);
}

TEST_F(OpaqueFloor, ALongFloorDrawsBeforeWhatLiesOnAndUnderIt) {
  // Centre depths: the floor's far ahead, the crate's and the pillar's nearer.
  AddBox({-4, -1, 0}, {4, 0, 400});
  AddBox({-1, 0, 60}, {1, 2, 62});
  AddBox({-2, -30, 40}, {2, -1, 44});
  GameObject& ball = world_.CreateObject("Ball");
  ball.transform().SetPosition({0, 1, 30});
  ball.AddComponent<MeshRenderer>(BuiltinMesh("Sphere"), paint_);
  const RenderFrame& frame = Draw();
  // The three boxes share a mesh and a material and form one batch, the ball the other. The slab's
  // centre is at z = 200, beyond the ball at 30, so ordering by centres alone would not put it
  // first.
  ASSERT_EQ(frame.batches.size(), 2u);
  EXPECT_EQ(frame.batches[0].mesh, BuiltinMesh("Cube")) << "the floor's batch reaches nearest";
  ASSERT_EQ(frame.batches[0].instanceCount, 3);
  // Only the slab is 400 long in z; the crate is 2 and the pillar 4.
  EXPECT_NEAR(frame.instances[0].model[2].z, 400, 1e-3f) << "the floor is the first box";
}

}  // namespace
}  // namespace sr
