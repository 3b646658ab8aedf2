/*
 * A release over the button and a direct Press share one interactable check.
 */
#include "platform/ui/button.h"

namespace sr {

void Button::Press() {
  if (IsInteractable()) onClick.Invoke();
}

void Button::PointerUp(Vec2 screen, bool over) {
  Selectable::PointerUp(screen, over);
  if (over) Press();
}

}  // namespace sr
