/*
 * Once the level is built, ties its chunk names to the layout in Settings, then reports both in
 * the trace.
 */
#include "content/game/level_start.h"

#include "content/level/scenery.h"
#include "game/flow/settings.h"
#include "platform/core/world.h"

namespace sr {

void LevelStart::OnFirstFrame() {
  const SpawnData& built = Settings::Instance().previousSpawnData;
  // Remember takes the names by value, so `chunks` is still whole for the trace below. Without a
  // memory, only the trace is written.
  if (memory) memory->Remember(built, chunks);
  world().trace().Emit("level_start", {{"level", plan.level},
                                       {"zone", ZoneName(plan.zone)},
                                       {"runner", RunnerName(plan.runner)},
                                       {"course", std::span<const std::string>(chunks)},
                                       {"items", static_cast<std::int64_t>(built.size())}});
}

}  // namespace sr
