/*
 * Asks for the LevelEnd state when a "Player" collider enters; SetState refuses repeats, so
 * further contacts change nothing.
 */
#include "game/flow/level_end.h"

#include "game/flow/level_manager.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace sr {

void LevelEnd::OnTriggerContact(Collider& other) {
  if (other.gameObject().CompareTag("Player"))
    LevelManager::Instance().SetState(LevelState::LevelEnd);
}

}  // namespace sr
