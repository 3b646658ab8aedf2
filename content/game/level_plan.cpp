/*
 * Turns a level number into its zone, runner and course by arithmetic alone, so the same number
 * gives the same plan.
 */
#include "content/game/level_plan.h"

#include <algorithm>

#include "content/level/scenery.h"
#include "game/flow/stored_level.h"
#include "platform/core/world.h"
#include "platform/store/settings_store.h"

namespace sr {

LevelPlan PlanLevel(int level) {
  LevelPlan plan;
  // Numbers below 1 count as level 1, which keeps the division and remainders below from going
  // negative.
  plan.level = std::max(level, 1);
  level = plan.level;
  // With three levels to a zone, level 5 gives stretch 4 / 3 = 1 and remainder 1, so it has a
  // course; level 4 has remainder 0 and is gates alone.
  const int stretch = (level - 1) / kLevelsPerZone;
  plan.zone = stretch % kZoneCount;
  plan.course = (level - 1) % kLevelsPerZone != 0;
  plan.runner = plan.course ? RunnerKind::Character : RunnerKind::RigidBody;
  return plan;
}

LevelPlan PlanStoredLevel(World& world) {
  SettingsStore* store = world.Service<SettingsStore>();
  return PlanLevel(store ? ReadStoredLevel(*store, world.log()) : 1);
}

const char* RunnerName(RunnerKind kind) {
  return kind == RunnerKind::Character ? "character" : "rigid";
}

}  // namespace sr
