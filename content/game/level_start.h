#pragma once

#include <string>
#include <vector>

#include "content/game/level_plan.h"
#include "game/level/spawn_data.h"
#include "platform/core/component.h"

namespace sr {

// The chunk names of the last course built, kept beside its layout for the whole run, so a
// retry, which rebuilds the stored layout, still knows what its course is made of.
class CourseMemory {
 public:
  void Remember(const SpawnData& layout, std::vector<std::string> chunks);
  // The chunks remembered for this very layout; none for any other.
  std::vector<std::string> ChunksOf(const SpawnData& layout) const;

 private:
  SpawnData layout_;
  std::vector<std::string> chunks_;
};

// Says in the trace what an attempt was built from ("level_start"), and remembers its course.
// On its first frame, when the level has been built.
class LevelStart : public Component {
 public:
  LevelPlan plan;
  std::vector<std::string> chunks;  // the course's, in order
  CourseMemory* memory = nullptr;

 protected:
  void OnFirstFrame() override;
};

}  // namespace sr
