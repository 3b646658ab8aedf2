#include "game/effects/confetti_manager.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/particle_system.h"

namespace sr {

ConfettiManager& ConfettiManager::Instance() {
  return Singleton<ConfettiManager>::Get("ConfettiManager");
}

void ConfettiManager::OnCreate() {
  if (!Singleton<ConfettiManager>::Claim(*this)) world().Destroy(gameObject());
}

void ConfettiManager::ActivateConfetti(Vec3 pos, Vec3 direction) {
  if (!confetti) return;
  const Quat facing = LookRotation(direction, kUp);
  GameObject& thrown = world().Instantiate(confetti, pos, facing);
  const float share = std::clamp(amount, 0.0f, 1.0f);
  if (share >= 1) return;
  std::vector<ParticleSystem*> bursts;
  thrown.GetComponentsInChildren(bursts);
  for (ParticleSystem* burst : bursts) {
    burst->burstCount = static_cast<int>(std::round(static_cast<float>(burst->burstCount) * share));
    burst->rateOverTime *= share;
  }
}

}  // namespace sr
