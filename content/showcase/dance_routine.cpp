/*
 * Loops an animator through run, dance and a short idle in a coroutine, 6.5 seconds a round by
 * default.
 */
#include "content/showcase/dance_routine.h"

#include "platform/anim/animator.h"

namespace sr {

void DanceRoutine::OnFirstFrame() { StartSequence(Routine()); }

Sequence DanceRoutine::Routine() {
  for (;;) {
    // Looked up afresh each round; without an animator the routine ends for good.
    Animator* animator = gameObject().GetComponent<Animator>();
    if (!animator) co_return;
    animator->SetFloat("runSpeed", 1);
    animator->SetTrigger("Run");
    co_await WaitSeconds{secondsPerMove};
    animator->SetTrigger("Dance");
    co_await WaitSeconds{secondsPerMove};
    animator->SetTrigger("Idle");
    co_await WaitSeconds{0.5f};
  }
}

}  // namespace sr
