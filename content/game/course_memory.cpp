/*
 * Holds one layout and its chunk names, each Remember replacing the last pair, and matches later
 * layouts by their items.
 */
#include "content/game/course_memory.h"

#include <utility>

namespace sr {

void CourseMemory::Remember(const SpawnData& layout, std::vector<std::string> chunks) {
  layout_ = layout;
  chunks_ = std::move(chunks);
}

std::vector<std::string> CourseMemory::ChunksOf(const SpawnData& layout) const {
  // A layout without items matches nothing, so the blank one held before the first Remember yields
  // no names.
  if (!layout.items || layout.items != layout_.items) return {};
  return chunks_;
}

}  // namespace sr
