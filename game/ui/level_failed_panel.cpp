/*
 * Plays the lose panel's exit: over 0.3 seconds the caption moves three units back while the fade
 * image goes to full alpha; either one may be missing.
 */
#include "game/ui/level_failed_panel.h"

#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_tweens.h"

namespace sr {

void LevelFailedPanel::Hide() {
  Tweens& tweens = world().tweens();
  if (UiRect* feedback = Feedback.get()) {
    Transform& t = feedback->transform();
    tweens.Move(t, t.position() - 3.0f * t.forward(), 0.3f);
  }
  if (Image* fade = FadeOut.get()) FadeTo(tweens, *fade, 1, 0.3f).SetEase(Ease::OutBack);
}

}  // namespace sr
