/*
 * Looks up the UiRect beside the graphic on each call.
 */
#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/ui_rect.h"

namespace sr {

UiRect* Graphic::rectTransform() const {
  return gameObject().GetComponent<UiRect>();
}

}  // namespace sr
