/*
 * Writes the position in the late tick, so it overrides one set during the ordinary tick.
 */
#include "game/runner/crown_behaviour.h"

#include "game/flow/level_manager.h"
#include "platform/core/game_object.h"

namespace sr {

void CrownBehaviour::OnFirstFrame() {
  levelManager = Ref<LevelManager>(LevelManager::Instance());
}

void CrownBehaviour::OnLateTick() {
  transform().SetPosition(targetPos);
}

}  // namespace sr
