/*
 * Spawns a copy of the confetti template at a point, turned to face a direction; a duplicate
 * manager destroys its own object on creation.
 */
#include "game/effects/confetti_manager.h"

namespace sr {

ConfettiManager& ConfettiManager::Instance() {
  return Singleton<ConfettiManager>::Get("ConfettiManager");
}

void ConfettiManager::OnCreate() {
  if (!Singleton<ConfettiManager>::Claim(*this)) world().Destroy(gameObject());
}

void ConfettiManager::ActivateConfetti(Vec3 pos, Vec3 direction) {
  if (!confetti) return;
  world().Instantiate(confetti, pos, LookRotation(direction, kUp));
}

}  // namespace sr
