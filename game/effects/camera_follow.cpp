/*
 * Every late tick works out a target point from the runner, steps the camera toward it and blends
 * its rotation toward a look point. The other methods mostly change what that pass reads, such as
 * the offset, speed or followed object, or start a field-of-view tween. Level events reach the rig
 * through listeners added on the first frame.
 */
#include "game/effects/camera_follow.h"

#include "game/flow/level_manager.h"
#include "game/flow/reduced_motion.h"
#include "platform/anim/camera_shake.h"
#include "platform/render/camera.h"
#include "platform/render/render_tweens.h"

namespace sr {

void CameraFollow::OnCreate() {
  shakeReceiver = gameObject().GetComponent<CameraShake>();
  cam = Camera::main();
  if (Camera* camera = cam.get()) camera->nearClipPlane = 5.4f;
  initialOffset = offset;
}

void CameraFollow::OnFirstFrame() {
  // The base for IncreaseFOV and OriginalFOV, so it must be read before a tween changes the
  // camera's field of view.
  if (Camera* camera = cam.get()) initialFOV = camera->fieldOfView;
  LevelManager& level = LevelManager::Instance();
  level.GameLostEvent().AddListener(*this, [this] { OnGameLost(); });
  level.GameWonEvent().AddListener(*this, [this] { OnGameWon(); });
  level.LevelEndEnteredEvent().AddListener(*this, [this] { OnLevelEnd(); });
  // Placed on the target at once, so the level does not open with the camera gliding in.
  if (player) transform().SetPosition(TargetPoint());
}

Vec3 CameraFollow::TargetPoint() const {
  const Transform& runner = player->transform();
  const Transform& self = transform();
  // Only z follows the runner's heading; y and x use the camera's own axes, so the target shifts
  // as the camera turns.
  return runner.position() + runner.forward() * offset.z + self.up() * offset.y +
         self.right() * offset.x;
}

void CameraFollow::FollowPlayer() {
  GameObject* runner = player.get();
  if (!runner) return;
  const Vec3 p = runner->transform().position();
  const Vec3 d = TargetPoint();
  // The target never lies further ahead of the runner along world z than offset.z.
  const float tz = d.z - p.z > offset.z ? p.z + offset.z : d.z;
  const float step = followSpeed * world().time().deltaTime();
  Transform& self = transform();
  const Vec3 at = self.position();
  // With followSpeed 40 and a 0.02 s frame, x and z may move 0.8 units and y 0.4.
  self.SetPosition({StepToward(at.x, d.x, step), StepToward(at.y, d.y, step * 0.5f),
                    StepToward(at.z, tz, step)});
  const Vec3 look = p + runner->transform().forward() * zLookOffset;
  // Uses the position just set above, so the aim matches where the camera now stands.
  const Quat toward = LookRotation(look - self.position(), kUp);
  self.SetRotation(RotationBlend(self.rotation(), toward, rotationSpeed * world().time().deltaTime()));
}

void CameraFollow::SetOffSet(float y, float z) {
  const float step = 10 * world().time().deltaTime();
  offset.y = StepToward(offset.y, y, step);
  offset.z = StepToward(offset.z, z, step);
}

void CameraFollow::TweenFov(float end, float seconds) {
  if (Camera* camera = cam.get()) TweenFieldOfView(world().tweens(), *camera, end, seconds);
}

void CameraFollow::SetState(CameraState newState) {
  state = newState;
  if (newState == CameraState::LevelEnd) TweenFov(50, 0.25f);
}

void CameraFollow::IncreaseFOV() { TweenFov(initialFOV + 5, 0.4f); }
void CameraFollow::OriginalFOV() { TweenFov(initialFOV, 0.4f); }

void CameraFollow::SetNearClipPlane(float newValue) {
  if (Camera* camera = cam.get()) camera->nearClipPlane = newValue;
}

void CameraFollow::Shake(float val) {
  if (ReducedMotion(world())) return;  // the player asked for a steady view
  if (CameraShake* shake = shakeReceiver.get()) shake->InduceStress(Clamp(val, 0.0f, 1.0f));
}

void CameraFollow::PrepareCameraForLevelEnd(GameObject& target) {
  player = target;
  // Scales the current offset, so calls compound: (0, 14, -12.5) becomes (0, 21, -18.75).
  offset *= 1.5f;
  SetNearClipPlane(0.01f);
  followSpeed = 40;
  TweenFov(initialFOV + 5, 0.4f);
}

void CameraFollow::OnGameLost() {
  TweenFov(50, 0.25f);
  // One step of half a unit toward the mirrored value, not a full flip: -12.5 becomes -12.
  offset.z = StepToward(offset.z, -offset.z, 0.5f);
  zLookOffset = StepToward(zLookOffset, -zLookOffset, 0.5f);
}

void CameraFollow::OnGameWon() {
  state = CameraState::LevelEnd;
  TweenFov(50, 0.25f);
}

}  // namespace sr
