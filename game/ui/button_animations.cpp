/*
 * Plays a press squash as two chained scale tweens of 0.2 seconds each; the callback holds a
 * handle because the button may be destroyed before the first ends.
 */
#include "game/ui/button_animations.h"

#include "platform/audio/haptics.h"
#include "platform/core/world.h"

namespace sr {

void ButtonAnimations::Tap() {
  world().tweens().Scale(transform(), 0.9f, 0.2f).OnComplete([self = Ref<ButtonAnimations>(this)] {
    ButtonAnimations* button = self.get();
    if (!button) return;
    if (Haptics* haptics = button->world().Service<Haptics>())
      haptics->Play(HapticPattern::MediumImpact);
    button->world().tweens().Scale(button->transform(), 1.0f, 0.2f).SetEase(Ease::OutBounce);
  });
}

}  // namespace sr
