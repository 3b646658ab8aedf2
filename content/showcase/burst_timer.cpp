/*
 * Accumulates frame time and restarts the particles once a period has passed.
 */
#include "content/showcase/burst_timer.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/particle_system.h"

namespace sr {

void BurstTimer::OnTick() {
  elapsed_ += world().time().deltaTime();
  if (elapsed_ < period) return;
  // Keeps the remainder: 1.6 against 1.5 carries 0.1 over.
  elapsed_ -= period;
  if (auto* particles = gameObject().GetComponent<ParticleSystem>()) particles->Play();
}

}  // namespace sr
