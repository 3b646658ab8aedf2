/*
 * Destroys its object 1.2 seconds after a collider tagged "Blade" first touches it, through a call
 * registered by name on creation.
 */
#include "game/level/obstacle.h"

#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace sr {

void Obstacle::OnCreate() {
  RegisterCall("DestroySelf", [this] { DestroySelf(); });
}

void Obstacle::OnTriggerContact(Collider& other) {
  if (!other.CompareTag("Blade")) return;
  world().trace().Emit("contact", {{"tag", "Blade"}, {"object", gameObject().name()}});
  // Later touches are traced but schedule nothing.
  if (willBeDestroyed) return;
  willBeDestroyed = true;
  CallLater("DestroySelf", 1.2f);
}

void Obstacle::DestroySelf() {
  world().Destroy(gameObject());
}

}  // namespace sr
