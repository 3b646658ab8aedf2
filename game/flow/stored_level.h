#pragma once

namespace sr {

class Log;
class SettingsStore;

// The key of the player's level number in the settings store.
inline constexpr const char* kLevelKey = "levelCount";

// The stored level number, from 1; a fresh install stores 1. A number below 1, or a value that
// is no number at all, is taken as 1, said once in the log and stored so: level 0 would be the
// start-up scene loading itself for ever.
int ReadStoredLevel(SettingsStore& store, Log& log);

// The level after `level`; at the largest int it stays there rather than wrap to a negative.
int NextLevel(int level);

}  // namespace sr
