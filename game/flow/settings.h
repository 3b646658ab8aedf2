#pragma once

#include "game/flow/game_settings.h"
#include "game/level/spawn_data.h"
#include "platform/core/component.h"

namespace sr {

// What outlives one level attempt, in memory only: the tuning values in force, the last
// built layout, the replay flag and the last difficulty. The first one created lives for
// the whole run; a later one destroys its own scene object.
class Settings : public Component {
 public:
  // The live Settings, or a new scene object "Settings" carrying one.
  static Settings& Instance();

  // The tuning values in force: filled by the first Settings created with an asset.
  static inline const GameSettings* s = nullptr;

  // The tuning asset assigned to this scene object; owned by the content, which keeps it
  // for the whole run.
  const GameSettings* _settings = nullptr;

  // The layout most recently built: the very list the builder built, shared.
  SpawnData previousSpawnData;
  // True after a loss: the next level start rebuilds previousSpawnData.
  bool shouldLoadPreviousSetup = false;
  int lastDifficulty = 0;
  bool didShowMainMenu = false;

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  bool isInstance_ = false;
};

}  // namespace sr
