#pragma once

#include "content/game/runner.h"

namespace sr {

class World;

// What a level holds, chosen by its number, whichever level scene it plays in.
struct LevelPlan {
  int level = 1;
  int zone = 0;  // the look of sky, fog and city (ZoneName)
  RunnerKind runner = RunnerKind::RigidBody;
  bool course = false;  // it ends in an obstacle course after its gates
};

// A run keeps to one zone for this many levels: the first of them is gates alone, with the
// rigid-body runner; the others end in an obstacle course for the character runner.
inline constexpr int kLevelsPerZone = 3;

LevelPlan PlanLevel(int level);
// The plan of the level number the settings store holds (level 1 without a store).
LevelPlan PlanStoredLevel(World& world);

// "rigid" or "character".
const char* RunnerName(RunnerKind kind);

}  // namespace sr
