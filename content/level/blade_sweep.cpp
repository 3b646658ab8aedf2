/*
 * Swings an arm once when the player touches the trigger: the contact starts the sweep and each
 * tick turns the arm further until sweepDegrees is reached.
 */
#include "content/level/blade_sweep.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace sr {

void BladeSweep::OnTriggerContact(Collider& other) {
  // Progress is never reset, so a finished sweep cannot start again.
  if (!other.CompareTag("Player") || turning || turned > 0) return;
  turning = true;
  world().trace().Emit("blade_sweep", {{"z", transform().position().z}});
}

void BladeSweep::OnTick() {
  GameObject* blade = arm.get();
  if (!turning || !blade) return;
  // Capped so the sweep ends exactly: with 5 degrees left, a 12-degree step turns 5. Progress
  // counts up whichever way the arm turns; the speed's sign only sets the direction.
  const float step = std::min(std::fabs(degreesPerSecond) * world().time().deltaTime(),
                              sweepDegrees - turned);
  turned += step;
  if (turned >= sweepDegrees) turning = false;
  Transform& t = blade->transform();
  t.SetLocalRotation(FromYaw(std::copysign(step, degreesPerSecond)) * t.localRotation());
}

}  // namespace sr
