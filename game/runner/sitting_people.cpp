/*
 * Registers the trigger call by name on creation, then schedules it once after a random wait of up
 * to kLongestWait seconds; without an animator the call does nothing.
 */
#include "game/runner/sitting_people.h"

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace sr {

namespace {

constexpr float kLongestWait = 6;  // seconds before the idle motion starts, at most

}  // namespace

void SittingPeople::OnCreate() {
  animator = Ref<Animator>(gameObject().GetComponent<Animator>());
  RegisterCall("SetTrigger", [this] { SetTrigger(); });
  CallLater("SetTrigger", world().random().Range(0.0f, kLongestWait));
}

void SittingPeople::SetTrigger() {
  if (Animator* a = animator.get()) a->SetTrigger("Idle");
}

}  // namespace sr
