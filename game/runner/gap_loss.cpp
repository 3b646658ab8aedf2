/*
 * When the level is lost with the runner on a gap, drops what both hands still hold, choosing for
 * each hand by a downward ray whether its plates sink or tumble.
 */
#include "game/runner/gap_loss.h"

#include "game/flow/level_manager.h"
#include "game/runner/character_movement.h"
#include "game/runner/let_go.h"
#include "game/stacks/stack_controller.h"
#include "game/stacks/stack_manager.h"
#include "platform/core/layers.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

namespace sr {
namespace {

constexpr float kWaterReach = 4;  // world units below a held stack the water is looked for

}  // namespace

void GapLoss::OnFirstFrame() {
  LevelManager::Instance().GameLostEvent().AddListener(*this, [this] { OnGameLost(); });
}

void GapLoss::OnGameLost() {
  const CharacterMovement* runner = movement.get();
  StackManager* manager = rules.get();
  if (!runner || !runner->isOnGap || !manager) return;
  // The null test is needed despite the one in LetGo, because OverWater takes the hand by
  // reference before LetGo runs.
  for (StackController* hand : {manager->rightStack.get(), manager->leftStack.get()})
    if (hand) LetGo(hand, world().effectsRandom(), OverWater(*hand));
}

bool GapLoss::OverWater(const StackController& hand) const {
  const PhysicsWorld* physics = world().Service<PhysicsWorld>();
  // Without a physics world the answer is false, so plates fall as onto the track.
  return physics && physics->Raycast(hand.transform().position(), -kUp, kWaterReach,
                                     LayerMask(kGapLayer));
}

}  // namespace sr
