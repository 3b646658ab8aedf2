#include "game/runner/let_go.h"

#include "game/stacks/plate.h"
#include "game/stacks/stack_controller.h"
#include "platform/core/random.h"

namespace sr {

void LetGo(StackController* hand, Random& random, bool intoTheWater) {
  if (!hand) return;
  for (const Ref<Plate>& ref : hand->plates) {
    Plate* plate = ref.get();
    // A plate already let go keeps the fall it has.
    if (!plate || !plate->inStack) continue;
    // World units per second.
    const Vec3 scatter{random.Range(-1.5f, 1.5f), random.Range(0.0f, 1.0f),
                       random.Range(1.0f, 3.0f)};
    plate->FallLoose(scatter, intoTheWater);
  }
}

}  // namespace sr
