#include "content/game/level_start.h"

#include <utility>

#include "content/level/scenery.h"
#include "game/flow/settings.h"
#include "platform/core/world.h"

namespace sr {

void CourseMemory::Remember(const SpawnData& layout, std::vector<std::string> chunks) {
  layout_ = layout;
  chunks_ = std::move(chunks);
}

std::vector<std::string> CourseMemory::ChunksOf(const SpawnData& layout) const {
  if (!layout.items || layout.items != layout_.items) return {};
  return chunks_;
}

void LevelStart::OnFirstFrame() {
  const SpawnData& built = Settings::Instance().previousSpawnData;
  if (memory) memory->Remember(built, chunks);
  world().trace().Emit("level_start", {{"level", plan.level},
                                       {"zone", ZoneName(plan.zone)},
                                       {"runner", RunnerName(plan.runner)},
                                       {"course", std::span<const std::string>(chunks)},
                                       {"items", static_cast<std::int64_t>(built.size())}});
}

}  // namespace sr
