/*
 * Drives a follow camera in a simulated world and checks the offset, position, field of view and
 * shake that come out. The fixture puts the camera, the follow rig and the shake component on one
 * tagged object next to settings, a level manager and a runner, and runs one frame before the test
 * body. Tests then call the rig directly, or move the runner or the level state and step the world
 * on, and read the result through the shared component pointers.
 */
#include "game/effects/camera_follow.h"

#include <gtest/gtest.h>

#include "game/flow/game_settings.h"
#include "game/flow/level_manager.h"
#include "game/flow/settings.h"
#include "platform/anim/camera_shake.h"
#include "platform/render/camera.h"
#include "platform/testing/test_world.h"

namespace sr {
namespace {

class CameraFollowTest : public ::testing::Test {
 protected:
  CameraFollowTest() {
    tw->CreateObject("Settings").AddComponent<Settings>()._settings = &tuning;
    level = &tw->CreateObject("LevelManager").AddComponent<LevelManager>();
    runner = &tw->CreateObject("Runner");
    GameObject& cameraObject = tw->CreateObject("Main Camera");
    cameraObject.SetTag("MainCamera");
    // The batch holds back creation until EndCreationBatch. By then the rig's fields are filled in
    // and the shake component added after it exists, so the rig can find it and record the
    // starting offset and field of view.
    tw->BeginCreationBatch();
    camera = &cameraObject.AddComponent<Camera>();
    camera->fieldOfView = 60;
    rig = &cameraObject.AddComponent<CameraFollow>();
    shake = &cameraObject.AddComponent<CameraShake>();
    rig->offset = {0.5f, 14, -12.5f};
    rig->player = *runner;
    rig->followSpeed = 20;
    rig->rotationSpeed = 5;
    rig->zLookOffset = 4;
    tw->EndCreationBatch();
    tw.Step();
  }

  GameSettings tuning;
  TestWorld tw;
  LevelManager* level = nullptr;
  GameObject* runner = nullptr;
  Camera* camera = nullptr;
  CameraFollow* rig = nullptr;
  CameraShake* shake = nullptr;
};

TEST_F(CameraFollowTest, CreationFindsTheCameraAndSetsTheNearPlane) {
  EXPECT_EQ(rig->cam.get(), camera);
  EXPECT_EQ(rig->shakeReceiver.get(), shake);
  EXPECT_FLOAT_EQ(camera->nearClipPlane, 5.4f);
  EXPECT_EQ(rig->initialOffset, Vec3(0.5f, 14, -12.5f));
  EXPECT_FLOAT_EQ(rig->initialFOV, 60);
}

TEST_F(CameraFollowTest, OffsetStepsTowardTheStackValuesAtTenUnitsPerSecond) {
  for (int i = 0; i < 3; ++i) {
    const Vec3 before = rig->offset;
    rig->SetOffSet(15, -13.5f);
    EXPECT_NEAR(rig->offset.y - before.y, 10.0f / 60, 1e-4) << i;
    EXPECT_NEAR(before.z - rig->offset.z, 10.0f / 60, 1e-4) << i;
    EXPECT_FLOAT_EQ(rig->offset.x, 0.5f);
    tw.Step();
  }
  // The three calls above covered 3 * 10/60 = 0.5 of the one unit on each axis. Three more would
  // finish it, so the surplus calls prove that the offset stops at the target.
  for (int i = 0; i < 10; ++i) rig->SetOffSet(15, -13.5f);
  EXPECT_FLOAT_EQ(rig->offset.y, 15);
  EXPECT_FLOAT_EQ(rig->offset.z, -13.5f);
}

TEST_F(CameraFollowTest, PitchedDownCameraTargetsExactlyOffsetBehindTheRunner) {
  tw.Step(300);  // settled and looking down at the runner
  // For a camera facing along +z, an up vector leaning toward +z means it is pitched down, which
  // is the pose this case needs before the runner moves.
  ASSERT_GT(rig->transform().up().z, 0);
  runner->transform().SetPosition({0, 0, 10});
  tw.Step(300);
  EXPECT_NEAR(rig->transform().position().z, 10 - 12.5f, 1e-3);
}

TEST_F(CameraFollowTest, FollowsEachAxisAtItsOwnRate) {
  const Vec3 start = rig->transform().position();
  // The runner jumps too far for any axis to arrive in one step, so the step shows the bare rates:
  // x and z move at followSpeed, 20/60 = 0.333, and y at half of that.
  runner->transform().SetPosition({10, 10, 100});
  tw.Step();
  const Vec3 moved = rig->transform().position() - start;
  EXPECT_NEAR(moved.x, 20.0f / 60, 1e-3);
  EXPECT_NEAR(moved.y, 10.0f / 60, 1e-3);
  EXPECT_NEAR(moved.z, 20.0f / 60, 1e-3);
}

TEST_F(CameraFollowTest, ShakeStressIsClampedToOne) {
  rig->Shake(2);
  EXPECT_FLOAT_EQ(shake->trauma(), 1);
  TestWorld other;
  auto& calm = other->CreateObject("c").AddComponent<CameraShake>();
  // The lower end is checked on the clamp itself: -1 becomes 0, which leaves a fresh component
  // without trauma.
  calm.InduceStress(Clamp(-1.0f, 0.0f, 1.0f));
  EXPECT_FLOAT_EQ(calm.trauma(), 0);
}

TEST_F(CameraFollowTest, WithReducedMotionTheViewNeverShakes) {
  // The preference changes after the rig was created, so it has to be read at the moment of each
  // shake.
  tw.store().SetInt("reducedMotion", 1);
  rig->Shake(1);
  EXPECT_FLOAT_EQ(shake->trauma(), 0);
  tw.store().SetInt("reducedMotion", 0);
  rig->Shake(0.5f);
  EXPECT_FLOAT_EQ(shake->trauma(), 0.5f) << "switched back on, the next knock shakes";
}

TEST_F(CameraFollowTest, ALossNarrowsTheViewAndPullsOffsetsHalfAUnitIn) {
  tw.Tap();
  tw.Step();
  // Set by hand after the step so that the half unit is measured from a known value: -12.5 becomes
  // -12, while the look offset goes from 4 to 3.5.
  rig->offset.z = -12.5f;
  level->LoseGame();
  EXPECT_FLOAT_EQ(rig->offset.z, -12.0f);
  EXPECT_FLOAT_EQ(rig->zLookOffset, 3.5f);
  tw.Step(20);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 50);
}

TEST_F(CameraFollowTest, AWinSwitchesToLevelEndFraming) {
  tw.Tap();
  tw.Step();
  level->EnterLevelEnd();
  EXPECT_EQ(rig->state, CameraState::LevelEnd);
  tw.Step(20);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 50);
}

TEST_F(CameraFollowTest, PreparingForTheLevelEndTwiceCompoundsTheOffset) {
  GameObject& podium = tw->CreateObject("Podium");
  rig->PrepareCameraForLevelEnd(podium);
  rig->PrepareCameraForLevelEnd(podium);
  // The x offset grows by 1.5 per call and is not reset in between: 0.5, then 0.75, then 1.125.
  EXPECT_FLOAT_EQ(rig->offset.x, 0.5f * 2.25f);
  EXPECT_FLOAT_EQ(rig->followSpeed, 40);
  EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.01f);
  EXPECT_EQ(rig->player.get(), &podium);
  tw.Step(30);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 65);
}

}  // namespace
}  // namespace sr
