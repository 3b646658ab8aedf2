#pragma once

#include "platform/core/world.h"

namespace sr {

class Camera;
class CameraShake;

enum class CameraState { Playing = 0, LevelEnd = 1 };

// The main camera's rig: eases toward a point set off from the runner and turns, with a lag,
// toward a point a little ahead of it. The stack manager reshapes the offset every frame.
class CameraFollow : public Component {
 public:
  // x along the camera's right, y along its up, z along the runner's forward (behind < 0).
  Vec3 offset{0, 14, -12.5f};
  Ref<GameObject> player;
  Ref<Camera> cam;
  Ref<CameraShake> shakeReceiver;
  CameraState state = CameraState::Playing;
  float initialFOV = 0;      // degrees
  float followSpeed = 0;     // world units per second in x and z; y moves at half
  float rotationSpeed = 0;   // blend rate per second
  float zLookOffset = 0;     // world units ahead of the runner
  Vec3 initialOffset{0, 0, 0};

  void SetOffSet(float y, float z);
  void SetState(CameraState newState);
  void IncreaseFOV();
  void OriginalFOV();
  void SetNearClipPlane(float newValue);
  void Shake(float val);
  void ZoomOut() { offset.z -= 1.5f; }
  void ZoomOriginal() { offset = initialOffset; }
  void PrepareCameraForLevelEnd(GameObject& target);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnLateTick() override { FollowPlayer(); }

 private:
  Vec3 TargetPoint() const;
  void FollowPlayer();
  void TweenFov(float end, float seconds);
  void OnGameLost();
  void OnGameWon();
  void OnLevelEnd() { OnGameWon(); }
};

}  // namespace sr
