#include "game/runner/obstacle_knockout.h"

#include "game/runner/ragdoll_controller.h"
#include "game/stacks/plate.h"
#include "game/stacks/stack_controller.h"
#include "game/stacks/stack_manager.h"
#include "platform/core/world.h"

namespace sr {

namespace {

// A hand that lets go: its plates leave their slots and tumble forward with the runner onto
// the track, each a little its own way so that the stack comes apart.
void LetGo(StackController* hand, Random& random) {
  if (!hand) return;
  for (const Ref<Plate>& ref : hand->plates) {
    Plate* plate = ref.get();
    if (!plate) continue;
    // World units per second.
    const Vec3 scatter{random.Range(-1.5f, 1.5f), random.Range(0.0f, 1.0f),
                       random.Range(1.0f, 3.0f)};
    plate->FallLoose(scatter, false);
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
    LetGo(manager->rightStack.get(), world().random());
    LetGo(manager->leftStack.get(), world().random());
  }
}

}  // namespace sr
