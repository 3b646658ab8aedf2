/*
 * Plays a diamond's pick-up effects and raises its event, with isUsed letting only the first call
 * through.
 */
#include "game/level/collectible.h"

#include "game/flow/settings.h"
#include "platform/audio/haptics.h"
#include "platform/core/world.h"

namespace sr {

void Collectible::OnCollected() {
  if (isUsed) return;
  if (Haptics* haptics = world().Service<Haptics>()) haptics->Play(HapticPattern::MediumImpact);
  if (const GameSettings* tuning = Settings::s; tuning && tuning->diamondParticle)
    world().Instantiate(tuning->diamondParticle, transform().position() + kUp * 2.5f,
                        Quat(1, 0, 0, 0));
  world().tweens().Scale(transform(), 0.0f, 0.2f);
  // Set before the event, so a listener that calls OnCollected again returns at once.
  isUsed = true;
  collected.Raise();
}

}  // namespace sr
