#pragma once

#include <algorithm>
#include <vector>

#include "content/level/obstacle_course.h"
#include "content/level/obstacle_tracks.h"

namespace sr {

// The heaviest course a level can end in: as many chunks as a course ever has, at the
// plateau's spacing and knocks, taking turns between the two chunks that lay the most pieces
// (the longer first where they tie), as the assembler may draw them.
inline ObstacleCourse LongestCourse() {
  constexpr int kPlateauLevel = 1000;
  const CourseShape shape = ShapeOfCourse(kPlateauLevel);
  std::vector<const CourseChunk*> chunks;
  std::vector<ItemData> laid;
  auto weight = [&laid](const CourseChunk* chunk) {
    laid.clear();
    chunk->lay(laid, 0, 0);
    return std::pair(laid.size(), chunk->length);
  };
  for (const CourseChunk& chunk : CourseChunks()) chunks.push_back(&chunk);
  std::sort(chunks.begin(), chunks.end(),
            [&](const CourseChunk* a, const CourseChunk* b) { return weight(a) > weight(b); });
  ObstacleCourse course;
  float z = 0;
  for (int i = 0; i < shape.chunks; ++i) {
    const CourseChunk& chunk = *chunks[static_cast<std::size_t>(i % 2)];
    chunk.lay(course.items, z, shape.knock);
    course.chunks.emplace_back(chunk.name);
    z += chunk.length + shape.spacing;
  }
  return course;
}

}  // namespace sr
