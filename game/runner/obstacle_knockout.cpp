/*
 * Answers the obstacle loss event by turning the ragdoll on and releasing both hands onto the
 * track.
 */
#include "game/runner/obstacle_knockout.h"

#include "game/runner/let_go.h"
#include "game/runner/ragdoll_controller.h"
#include "game/stacks/stack_manager.h"
#include "platform/core/world.h"

namespace sr {

void ObstacleKnockout::OnFirstFrame() {
  if (StackManager* manager = rules.get())
    manager->ObstacleLossEvent.AddListener(*this, [this] { OnKnockedOut(); });
}

void ObstacleKnockout::OnKnockedOut() {
  if (RagdollController* rig = ragdoll.get()) rig->SetRagdoll(true);
  if (StackManager* manager = rules.get()) {
    // Both hands can be passed without asking which was hit, since LetGo skips plates already out
    // of the stack.
    LetGo(manager->rightStack.get(), world().random(), false);
    LetGo(manager->leftStack.get(), world().random(), false);
  }
}

}  // namespace sr
