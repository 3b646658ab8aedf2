#include "content/level/blade_sweep.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace sr {

void BladeSweep::OnTriggerContact(Collider& other) {
  if (other.CompareTag("Player")) turning = true;
}

void BladeSweep::OnTick() {
  GameObject* blade = arm.get();
  if (!turning || !blade) return;
  Transform& t = blade->transform();
  t.SetLocalRotation(FromYaw(degreesPerSecond * world().time().deltaTime()) * t.localRotation());
}

}  // namespace sr
