#pragma once

#include <string>
#include <vector>

#include "game/level/spawn_data.h"
#include "platform/core/random.h"

namespace sr {

// How a level's course is measured: it grows with the level number up to a plateau.
struct CourseShape {
  int chunks;     // how many chunks it strings together
  float spacing;  // world units of plain floor between one chunk and the next
  int knock;      // plates each of its obstacles knocks off
};
CourseShape ShapeOfCourse(int level);

// The piece kind a course teaches at `level`, the first level it may appear in, or 0. Its
// course opens with a chunk that shows it.
unsigned KindTaughtAt(int level);

// A level's obstacle course: the chunks in order, and their pieces measured from its start.
struct ObstacleCourse {
  std::vector<std::string> chunks;
  std::vector<ItemData> items;
};

// The course that ends level `level`, its chunks chosen and ordered by `draws`.
ObstacleCourse AssembleCourse(int level, Random& draws);

// Whether a layout holds pieces of a course (past the generator's gates, diamonds and tables).
bool HoldsCourse(const SpawnData& layout);

// The chunks of the library a layout's course is made of, in order, for a layout read from a
// file; a stretch that matches none is named "custom".
std::vector<std::string> ChunksIn(const SpawnData& layout);

}  // namespace sr
