/*
 * Destroys the whole scene object, not just this component.
 */
#include "game/ui/tap_indicator.h"

#include "platform/core/world.h"

namespace sr {

void TapIndicator::DestroySelf() {
  world().Destroy(gameObject());
}

}  // namespace sr
