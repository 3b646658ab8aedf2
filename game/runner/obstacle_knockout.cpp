#include "game/runner/obstacle_knockout.h"

#include "game/runner/ragdoll_controller.h"
#include "game/stacks/plate.h"
#include "game/stacks/stack_controller.h"
#include "game/stacks/stack_manager.h"
#include "platform/physics/rigidbody.h"

namespace sr {

namespace {

// A hand that lets go: its plates leave their slots and fall as solid bodies.
void LetGo(StackController* hand) {
  if (!hand) return;
  for (const Ref<Plate>& ref : hand->plates) {
    Plate* plate = ref.get();
    if (!plate) continue;
    plate->inStack = false;
    if (Rigidbody* body = plate->rb.get()) {
      body->isKinematic = false;
      body->useGravity = true;
    }
  }
}

}  // namespace

void ObstacleKnockout::OnFirstFrame() {
  if (StackManager* manager = rules.get())
    manager->ObstacleLossEvent.AddListener(*this, [this] { OnKnockedOut(); });
}

void ObstacleKnockout::OnKnockedOut() {
  if (RagdollController* rig = ragdoll.get()) rig->SetRagdoll(true);
  if (StackManager* manager = rules.get()) {
    LetGo(manager->rightStack.get());
    LetGo(manager->leftStack.get());
  }
}

}  // namespace sr
