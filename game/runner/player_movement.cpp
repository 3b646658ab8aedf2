#include "game/runner/player_movement.h"

#include "game/flow/level_manager.h"
#include "platform/anim/animator.h"
#include "platform/physics/rigidbody.h"

namespace sr {

namespace {

// Frames per second the steering was tuned at, where a physics tick steered by one frame's
// drag. Every tick now steers by the drag of a frame that long at the swipe's own speed, so a
// swipe steers as far at any frame rate as it did at this one.
constexpr float kTunedFrameRate = 60;

}  // namespace

void PlayerMovement::LockDragging(bool targetBool) {
  if (!targetBool) touchPosX = 0;
  lockDragging = targetBool;
}

void PlayerMovement::OnFirstFrame() {
  FindComponents();
  startMovementSpeed = movementSpeed;
  LevelManager& level = LevelManager::Instance();
  level.GameLostEvent().AddListener(*this, [this] { OnGameLost(); });
  level.GameWonEvent().AddListener(*this, [this] { OnGameWon(); });
}

void PlayerMovement::FindComponents() {
  rb = gameObject().GetComponent<Rigidbody>();
  std::vector<Animator*> found;
  gameObject().GetComponentsInChildren(found, true);
  for (Animator* animator : found) animators.emplace_back(animator);
}

void PlayerMovement::GatherDrag() {
  const std::int64_t frame = world().time().frameCount();
  if (gatheredFrame_ == frame) return;
  gatheredFrame_ = frame;
  dragSinceTick_ += world().input().Axis("Mouse X");
  secondsSinceTick_ += world().time().deltaTime();
}

float PlayerMovement::TickDrag() {
  GatherDrag();
  // The first tick of a frame measures the swipe's speed; a second tick in the frame shares it.
  if (secondsSinceTick_ > 0) {
    tickDragPerSecond_ = dragSinceTick_ / secondsSinceTick_;
    dragSinceTick_ = secondsSinceTick_ = 0;
  }
  return tickDragPerSecond_ / kTunedFrameRate;
}

void PlayerMovement::GetInput() {
  GatherDrag();  // a frame with no physics tick keeps its drag for the next one
  const Input& input = world().input();
  if (isStopped && input.PointerHeld() && input.Axis("Mouse X") > 0.02f &&
      LevelManager::Instance().state() == LevelState::Playing)
    StartMoving();
  if (input.PointerWentDown() && !lockDragging)
    isHolding = true;
  else if (input.PointerWentUp())
    isHolding = false;
}

void PlayerMovement::HandleMovement() {
  const Vec3 p = transform().position();
  float x = p.x;
  const float step = world().time().fixedDeltaTime();
  const float drag = TickDrag();
  if (isHolding && !lockDragging) {
    const float target =
        Clamp(touchPosX + drag * dragspeed, -currentPlatformLimit, currentPlatformLimit);
    touchPosX = StepToward(touchPosX, target, dragIncrementSpeed * step);
    x = touchPosX;
  }
  if (isStopped) return;
  Rigidbody* body = rb.get();
  if (!body) return;
  const float z = StepToward(body->position().z, p.z + 0.5f, movementSpeed * step);
  body->MovePosition({x, p.y, z});
}

void PlayerMovement::StartMoving() {
  isStopped = false;
  for (auto& animator : animators)
    if (Animator* a = animator.get()) a->SetTrigger("Run");
  StartedMovingEvent.Raise();
}

Tween& PlayerMovement::TweenSpeed(float end, float seconds) {
  return world().tweens().To<float>(
      this, [this] { return movementSpeed; }, [this](float v) { movementSpeed = v; }, end, seconds);
}

void PlayerMovement::OnGameLost() {
  isStopped = true;
  TweenSpeed(0, 0.2f).SetEase(Ease::InExpo);
  for (auto& animator : animators) {
    if (Animator* a = animator.get()) {
      a->SetFloat("runSpeed", -1);
      a->SetLayerWeight(0, 0);
    }
  }
}

void PlayerMovement::OnGameWon() {
  isStopped = true;
  TweenSpeed(0, 0.5f).SetEase(Ease::InExpo);
  lockDragging = true;
  for (auto& animator : animators)
    if (Animator* a = animator.get()) a->SetFloat("runSpeed", -1);
}

Sequence PlayerMovement::ObstacleCollisionImpact() {
  TweenSpeed(startMovementSpeed * 0.3f, 0.15f).SetEase(Ease::InElastic);
  co_await WaitRealSeconds{0.3f};
  TweenSpeed(startMovementSpeed, 0.2f).SetEase(Ease::OutElastic);
}

}  // namespace sr
