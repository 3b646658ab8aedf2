/*
 * Looks up the runner on the first frame and switches its forward speed between 0 and
 * kResumedSpeed on each click; with no runner, a click leaves isStopped unchanged.
 */
#include "game/runner/stop_ui.h"

#include "game/runner/character_movement.h"
#include "platform/core/world.h"

namespace sr {
namespace {

constexpr float kResumedSpeed = 18;  // world units per second, whatever was authored

}  // namespace

void StopUI::OnFirstFrame() {
  characterMovement = Ref<CharacterMovement>(world().FindObjectOfType<CharacterMovement>());
}

void StopUI::OnButtonClicked() {
  CharacterMovement* movement = characterMovement.get();
  if (!movement) return;
  isStopped = !isStopped;
  movement->forwardSpeed = isStopped ? 0 : kResumedSpeed;
}

}  // namespace sr
