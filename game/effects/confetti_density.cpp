/*
 * Rescales the burst and rate of the particle systems below this object each time it is enabled.
 */
#include "game/effects/confetti_density.h"

#include <cmath>

#include "platform/core/world.h"
#include "platform/render/particle_system.h"

namespace sr {

void ConfettiDensity::OnEnable() {
  // Recorded once, so every enabling scales the authored numbers; rescaling thinned ones at a half
  // share would leave a quarter.
  if (authored_.empty()) {
    std::vector<ParticleSystem*> systems;
    gameObject().GetComponentsInChildren(systems, true);
    for (ParticleSystem* system : systems)
      authored_.push_back({Ref<ParticleSystem>(*system), system->burstCount, system->rateOverTime});
  }
  const float share = ReducedMotion(world()) ? reducedShare : 1.0f;
  int burst = 0;
  for (const Authored& a : authored_) {
    ParticleSystem* system = a.system.get();
    if (!system) continue;
    // Rounded to nearest: 25 at a share of 0.5 gives 13.
    system->burstCount = static_cast<int>(std::lround(static_cast<float>(a.burstCount) * share));
    system->rateOverTime = a.rateOverTime * share;
    burst += system->burstCount;
  }
  world().trace().Emit("confetti", {{"burst", burst}});
}

}  // namespace sr
