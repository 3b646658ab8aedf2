/*
 * Registers its own removal under a name on creation, so the first frame can schedule it by that
 * name.
 */
#include "game/runner/carried_objects.h"

#include "platform/core/world.h"

namespace sr {

void CarriedObjects::OnCreate() {
  RegisterCall("DestroySelf", [this] { DestroySelf(); });
}

void CarriedObjects::OnFirstFrame() {
  CallLater("DestroySelf", destroyAfter);
}

void CarriedObjects::DestroySelf() {
  world().Destroy(gameObject());
}

}  // namespace sr
