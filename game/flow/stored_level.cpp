/*
 * Reads the level number, repairing a missing or bad one in the store, and steps it on.
 */
#include "game/flow/stored_level.h"

#include <climits>
#include <string>

#include "platform/core/log.h"
#include "platform/store/settings_store.h"

namespace sr {

int ReadStoredLevel(SettingsStore& store, Log& log) {
  // Tested apart from the value, so a fresh store logs no warning.
  if (!store.HasKey(kLevelKey)) {
    store.SetInt(kLevelKey, 1);
    return 1;
  }
  const int level = store.GetInt(kLevelKey);
  if (level >= 1) return level;
  log.Warning("The stored level is not a number from 1 (it reads as " + std::to_string(level) +
              "); the game goes on from level 1.");
  store.SetInt(kLevelKey, 1);
  return 1;
}

int NextLevel(int level) {
  // Compared before adding, because signed overflow is undefined.
  return level < INT_MAX ? level + 1 : level;
}

}  // namespace sr
