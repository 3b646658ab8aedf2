/*
 * Closes the win panel by fading its cover to full alpha over 0.3 seconds.
 */
#include "game/ui/level_completed_panel.h"

#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_tweens.h"

namespace sr {

void LevelCompletedPanel::Hide() {
  if (Image* fade = FadeOut.get()) FadeTo(world().tweens(), *fade, 1, 0.3f).SetEase(Ease::OutBack);
}

}  // namespace sr
