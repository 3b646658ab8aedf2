/*
 * Checks camera projection, the choice of the main camera and the screen service, using a headless
 * renderer where a screen is needed. The fixture builds a world with one tagged camera from the
 * case's pose, field of view and screen size. Both projection tests place their points along that
 * camera's own axes, so the same assertions hold whatever the pose. The other tests build local
 * worlds and read results through Camera::main() and World::Service.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/headless_renderer.h"

namespace sr {
namespace {

struct CameraCase {
  const char* name;
  Vec3 position;
  Vec3 euler;  // degrees
  float fieldOfView;
  Vec2 screen;
};

// GoogleTest prints the parameter of a failing case through this; without it the struct would show
// up as raw bytes.
std::ostream& operator<<(std::ostream& out, const CameraCase& c) { return out << c.name; }

class CameraPoints : public ::testing::TestWithParam<CameraCase> {
 protected:
  CameraPoints() : renderer_(world_) {
    const CameraCase& c = GetParam();
    renderer_.screen().SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    GameObject& object = world_.CreateObject("Main Camera");
    object.SetTag("MainCamera");
    object.transform().SetPosition(c.position);
    object.transform().SetLocalEuler(c.euler);
    camera_ = &object.AddComponent<Camera>();
    camera_->fieldOfView = c.fieldOfView;
  }

  // Must stay declared before renderer_, which is constructed from it and, as the later member, is
  // destroyed first.
  World world_;
  HeadlessRenderer renderer_;
  Camera* camera_ = nullptr;
};

TEST_P(CameraPoints, ScreenPointRoundTripsToTheSameWorldPoint) {
  const Transform& t = camera_->transform();
  // The z values are positive to stay in front of the eye. Points may lie off screen: at depth 4
  // with 60 degrees on 540x960 the half width is about 1.3, so x = -3 is outside yet must still
  // round-trip.
  const std::vector<Vec3> offsets = {{0, 0, 5}, {2, 1, 10}, {-3, -2, 4}, {0.5f, 4, 30}, {8, -6, 60}};
  for (const Vec3& offset : offsets) {
    const Vec3 world = t.position() + t.right() * offset.x + t.up() * offset.y + t.forward() * offset.z;
    const Vec3 screen = camera_->WorldToScreenPoint(world);
    // Depth is measured along the forward axis, not as distance from the eye: {2, 1, 10} gives 10,
    // not 10.25.
    EXPECT_NEAR(screen.z, offset.z, 1e-3f) << "depth of offset " << offset.x << "," << offset.y << "," << offset.z;
    const Vec3 back = camera_->ScreenToWorldPoint(screen);
    // The tolerance grows with depth, from 0.004 at 4 units to 0.06 at 60, because a tiny screen
    // error spans more world further away.
    EXPECT_NEAR(glm::distance(back, world), 0, 1e-3f * offset.z)
        << "offset " << offset.x << "," << offset.y << "," << offset.z;
  }
}

TEST_P(CameraPoints, RightAndUpOfTheViewLandRightAndAboveTheCentreFromBottomLeft) {
  const Transform& t = camera_->transform();
  const Vec2 size = GetParam().screen;
  const Vec3 ahead = camera_->WorldToScreenPoint(t.position() + t.forward() * 10.0f);
  EXPECT_NEAR(ahead.x, size.x / 2, 1e-2f);
  EXPECT_NEAR(ahead.y, size.y / 2, 1e-2f);
  const Vec3 right = camera_->WorldToScreenPoint(t.position() + t.forward() * 10.0f + t.right());
  const Vec3 up = camera_->WorldToScreenPoint(t.position() + t.forward() * 10.0f + t.up());
  // At depth 10 with 60 degrees and 960 pixels of height, one unit is 480 / 5.77, about 83 pixels.
  EXPECT_GT(right.x, ahead.x);
  EXPECT_NEAR(right.y, ahead.y, 1e-2f);
  EXPECT_GT(up.y, ahead.y);
  EXPECT_NEAR(up.x, ahead.x, 1e-2f);
  // The top edge of the view is half the field of view above the axis.
  const float halfHeight = 10.0f * std::tan(glm::radians(GetParam().fieldOfView / 2));
  // For 60 degrees halfHeight is 5.77. Landing on the full pixel height shows that the field of
  // view is vertical, in landscape as well as portrait.
  const Vec3 top = camera_->WorldToScreenPoint(t.position() + t.forward() * 10.0f + t.up() * halfHeight);
  EXPECT_NEAR(top.y, size.y, 0.05f);
  EXPECT_EQ(camera_->pixelWidth(), static_cast<int>(size.x));
  EXPECT_EQ(camera_->pixelHeight(), static_cast<int>(size.y));
}

const CameraCase kCameraCases[] = {
    {"looking_down_z_portrait", {0, 0, 0}, {0, 0, 0}, 60, {540, 960}},
    {"raised_and_pitched", {0, 8, -12}, {25, 0, 0}, 60, {540, 960}},
    {"turned_and_rolled", {3, 2, 1}, {-10, 120, 15}, 45, {1080, 1920}},
    {"wide_landscape", {-5, 1, 20}, {5, -170, 0}, 75, {1280, 720}},
};
INSTANTIATE_TEST_SUITE_P(Camera, CameraPoints, ::testing::ValuesIn(kCameraCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraMain, IsTheFirstEnabledCameraTaggedMainCamera) {
  World world;
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject& untagged = world.CreateObject("Spare");
  untagged.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), nullptr) << "an untagged camera is not the main camera";
  GameObject& off = world.CreateObject("Off");
  off.SetTag("MainCamera");
  // Made before the enabled camera, so it would win on order if disabled cameras were not skipped.
  off.AddComponent<Camera>().SetEnabled(false);
  GameObject& main = world.CreateObject("Main");
  main.SetTag("MainCamera");
  Camera& camera = main.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &camera) << "a disabled camera is skipped";
  main.SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr) << "a camera on an inactive object is skipped";
}

TEST(CameraMain, FollowsTagsChangedLaterAndTakesTheFirstInSceneOrder) {
  World world;
  GameObject& parent = world.CreateObject("Rig");
  GameObject& late = world.CreateObject("Late", &parent.transform());
  Camera& lateCamera = late.AddComponent<Camera>();
  GameObject& early = world.CreateObject("Early");
  Camera& earlyCamera = early.AddComponent<Camera>();
  early.SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), &earlyCamera) << "tagged after it was switched on";
  // Tagged last but still chosen, so the order of tagging does not decide.
  late.SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), &lateCamera) << "its root object was made first";
  // Takes the child camera with it, so lateCamera must not be used from here on.
  world.DestroyImmediate(parent);
  EXPECT_EQ(Camera::main(), &earlyCamera);
}

TEST(ScreenService, DefaultsToPortraitAndKeepsTheInputScreenInStep) {
  World world;
  HeadlessRenderer renderer(world);
  Screen* screen = world.Service<Screen>();
  ASSERT_EQ(screen, &renderer.screen());
  EXPECT_EQ(screen->width(), 540);
  EXPECT_EQ(screen->height(), 960);
  EXPECT_EQ(world.input().screenSize(), Vec2(540, 960));
  screen->SetSize(1080, 1920, 2);
  EXPECT_EQ(world.input().screenSize(), Vec2(1080, 1920));
  EXPECT_EQ(screen->dpiScale(), 2);
  // Zero and negative sizes are both raised to 1.
  screen->SetSize(0, -4);
  EXPECT_EQ(world.input().screenSize(), Vec2(1, 1)) << "a collapsed window still has one pixel";
}

TEST(ScreenService, LeavesWithItsRenderer) {
  World world;
  {
    HeadlessRenderer renderer(world);
    EXPECT_NE(world.Service<RenderSettings>(), nullptr);
  }
  EXPECT_EQ(world.Service<RenderSettings>(), nullptr);
  EXPECT_EQ(world.Service<Screen>(), nullptr);
  world.Frame(16'666'667);  // the world no longer draws through it
}

}  // namespace
}  // namespace sr
