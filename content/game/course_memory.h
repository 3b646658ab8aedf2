#pragma once

#include <string>
#include <vector>

#include "game/level/spawn_data.h"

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

}  // namespace sr
