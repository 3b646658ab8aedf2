/*
 * Turns pointer events into a pressed flag and derives the tint from that flag and the
 * interactable checks, worked out afresh on each call.
 */
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"

namespace sr {

Graphic* Selectable::target() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return gameObject().GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  // The walk starts at the control's own object, so a group beside it counts too; a disabled group
  // blocks nothing.
  for (Transform* t = &transform(); t; t = t->parent())
    if (const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>();
        group && group->enabled() && !group->interactable)
      return false;
  return true;
}

Color Selectable::StateTint() const {
  if (!IsInteractable()) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void Selectable::PointerDown(Vec2) {
  pressed_ = true;
}
void Selectable::PointerDrag(Vec2) {}
void Selectable::PointerUp(Vec2, bool) {
  pressed_ = false;
}
// Without this, a control switched off while held could still look pressed once it is enabled
// again.
void Selectable::OnDisable() {
  pressed_ = false;
}

}  // namespace sr
