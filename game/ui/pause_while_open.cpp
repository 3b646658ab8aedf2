/*
 * Sets the time scale to 0 while enabled during play and back to 1 afterwards; paused_ ensures
 * that a panel which stopped nothing restores nothing.
 */
#include "game/ui/pause_while_open.h"

#include "game/flow/level_manager.h"
#include "platform/core/world.h"

namespace sr {

void PauseWhileOpen::OnEnable() {
  const LevelManager* level = Singleton<LevelManager>::Live();
  if (!level || level->state() != LevelState::Playing) return;
  world().time().SetTimeScale(0);
  paused_ = true;
}

void PauseWhileOpen::OnTick() {
  if (paused_) world().time().SetTimeScale(0);
}

void PauseWhileOpen::OnDisable() {
  if (!paused_) return;
  paused_ = false;
  world().time().SetTimeScale(1);
}

}  // namespace sr
