/*
 * Enabling starts a tween to alpha 0 on each listed group; disabling restores them at once,
 * without a tween.
 */
#include "game/ui/hide_while_shown.h"

#include "platform/core/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_tweens.h"

namespace sr {

void HideWhileShown::OnEnable() {
  for (const Ref<CanvasGroup>& ref : hidden)
    if (CanvasGroup* group = ref.get()) FadeTo(world().tweens(), *group, 0, fadeSeconds);
}

void HideWhileShown::OnDisable() {
  for (const Ref<CanvasGroup>& ref : hidden)
    if (CanvasGroup* group = ref.get()) {
      // A fade still running would go on lowering alpha after the reset to 1.
      world().tweens().KillAll(*group);
      group->alpha = 1;
    }
}

}  // namespace sr
