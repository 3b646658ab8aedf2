/*
 * Applies each tick's yaw on top of the current local rotation, so a starting tilt is kept.
 */
#include "content/showcase/spinner.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace sr {

void Spinner::OnTick() {
  const Transform& t = transform();
  transform().SetLocalRotation(FromYaw(degreesPerSecond * world().time().deltaTime()) *
                               t.localRotation());
}

}  // namespace sr
