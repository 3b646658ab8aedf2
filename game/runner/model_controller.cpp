/*
 * Level events become animator triggers, while jumps drive a lift worked out in the late tick.
 * AddImpact sets a lift step, which each late tick adds to the running offset and then eases
 * toward a negative floor, so the model rises, slows and sinks back.
 */
#include "game/runner/model_controller.h"

#include "game/flow/level_manager.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace sr {

namespace {

constexpr float kImpactFloor = -0.3f;  // world units per tick the lift settles back at
constexpr float kImpactDecay = 2.0f;   // per second
constexpr float kHighestLift = 1000;   // world units

}  // namespace

void ModelController::OnCreate() {
  animator = Ref<Animator>(gameObject().GetComponentInChildren<Animator>());
}

void ModelController::OnFirstFrame() {
  LevelManager& level = LevelManager::Instance();
  level.GameStartedEvent().AddListener(*this, [this] { OnGameStarted(); });
  level.GameWonEvent().AddListener(*this, [this] { OnGameWon(); });
  level.GameLostEvent().AddListener(*this, [this] { OnGameLost(); });
  level.LevelEndEnteredEvent().AddListener(*this, [this] { OnLevelEnd(); });
}

void ModelController::Trigger(const std::string& name) {
  if (Animator* a = animator.get()) a->SetTrigger(name);
}

void ModelController::AddImpact(float amount, const std::string& trigger) {
  Trigger(trigger);
  // Replaces the current step, so a second jump restarts the rise instead of adding to it.
  impact = amount;
}

void ModelController::OnGameStarted() {
  Trigger("Run");
}

void ModelController::OnGameWon() {
  Trigger("Dance");
}

void ModelController::OnGameLost() {
  Trigger("Fail");
  // Weight 0 takes layer 1 out of the blend, so it adds nothing to the fail pose.
  if (Animator* a = animator.get()) a->SetLayerWeight(1, 0);
}

void ModelController::OnLevelEnd() {
  Trigger("Dance");
}

void ModelController::OnLateTick() {
  const LevelState state = LevelManager::Instance().state();
  if (state != LevelState::Intro && state != LevelState::Playing) return;
  currentOffset += impact;
  impact = Lerp(impact, kImpactFloor, kImpactDecay * world().time().deltaTime());
  // The step settles below zero, so the lower bound is what holds a resting model at no lift.
  currentOffset = Clamp(currentOffset, 0.0f, kHighestLift);
  const Vec3 p = transform().position();
  transform().SetPosition({p.x, p.y + currentOffset, p.z});
}

}  // namespace sr
