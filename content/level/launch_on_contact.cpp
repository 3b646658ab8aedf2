/*
 * Turns the first touch by an object with a CharacterMovement into a single impact.
 */
#include "content/level/launch_on_contact.h"

#include "game/runner/character_movement.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace sr {

void LaunchOnContact::OnTriggerContact(Collider& other) {
  if (used) return;
  CharacterMovement* runner = other.gameObject().GetComponent<CharacterMovement>();
  if (!runner) return;
  // Set only once a runner is found, so other colliders leave the launch unspent.
  used = true;
  if (rampJump) runner->AddRampImpact(direction, force);
  else runner->AddImpact(direction, force);
}

}  // namespace sr
