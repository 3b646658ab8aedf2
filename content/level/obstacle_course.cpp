#include "content/level/obstacle_course.h"

#include <algorithm>
#include <cmath>

#include "content/level/obstacle_tracks.h"
#include "content/level/track_templates.h"

namespace sr {
namespace {

// The first courses are short, roomy and soft; by about level 30 they are as long, close and
// hard as they get.
constexpr int kFirstChunks = 2;
constexpr int kMostChunks = 8;
constexpr int kLevelsPerChunk = 4;       // levels until a course grows by a chunk
constexpr float kWidestSpacing = 30;     // world units between chunks at first
constexpr float kClosestSpacing = 16;    // room for a jump's landing and a change of half
constexpr float kSpacingPerLevel = 0.5f; // world units closer each level
constexpr int kFirstKnock = 3;           // plates an obstacle knocks off at first
constexpr int kHardestKnock = 12;
constexpr int kLevelsPerKnock = 3;       // levels until obstacles knock off a plate more
constexpr int kFirstCourseLevel = 2;
constexpr float kSamePlace = 0.01f;      // world units two placings of one piece may differ by

bool SamePiece(const ItemData& a, const ItemData& b) {
  // An obstacle's knock grows with the level; every other value is part of the piece.
  return a.objectIndex == b.objectIndex && std::fabs(a.pos.x - b.pos.x) < kSamePlace &&
         std::fabs(a.pos.z - b.pos.z) < kSamePlace &&
         (a.objectIndex == kObstacleIndex || a.value == b.value);
}

}  // namespace

CourseShape ShapeOfCourse(int level) {
  const int past = std::max(0, level - kFirstCourseLevel);
  return {std::min(kMostChunks, kFirstChunks + past / kLevelsPerChunk),
          std::max(kClosestSpacing, kWidestSpacing - kSpacingPerLevel * static_cast<float>(past)),
          std::min(kHardestKnock, kFirstKnock + past / kLevelsPerKnock)};
}

unsigned KindTaughtAt(int level) {
  unsigned before = 0, now = 0;
  for (const CourseChunk& chunk : CourseChunks()) {
    if (chunk.fromLevel < level) before |= chunk.kinds;
    else if (chunk.fromLevel == level) now |= chunk.kinds;
  }
  return now & ~before;
}

ObstacleCourse AssembleCourse(int level, Random& draws) {
  const CourseShape shape = ShapeOfCourse(level);
  const unsigned lesson = KindTaughtAt(level);
  ObstacleCourse course;
  std::vector<const CourseChunk*> pool;
  const CourseChunk* previous = nullptr;
  float z = 0;
  for (int i = 0; i < shape.chunks; ++i) {
    pool.clear();
    for (const CourseChunk& chunk : CourseChunks()) {
      // Never the same chunk twice running; a new kind of piece comes first, on its own terms.
      if (chunk.fromLevel > level || &chunk == previous) continue;
      if (i == 0 && lesson != 0 && (chunk.kinds & lesson) == 0) continue;
      pool.push_back(&chunk);
    }
    if (pool.empty()) break;
    const CourseChunk& chunk = *pool[draws.Range(0, static_cast<int>(pool.size()))];
    chunk.lay(course.items, z, shape.knock);
    course.chunks.emplace_back(chunk.name);
    z += chunk.length + shape.spacing;
    previous = &chunk;
  }
  return course;
}

bool HoldsCourse(const SpawnData& layout) {
  return layout.items && std::any_of(layout.items->begin(), layout.items->end(), [](const ItemData& item) {
           return item.objectIndex >= kObstacleIndex;
         });
}

std::vector<std::string> ChunksIn(const SpawnData& layout) {
  std::vector<std::string> names;
  if (!layout.items) return names;
  std::vector<ItemData> pieces;
  for (const ItemData& item : *layout.items)
    if (item.objectIndex >= kObstacleIndex) pieces.push_back(item);
  std::vector<ItemData> laid;
  for (std::size_t i = 0; i < pieces.size();) {
    // The chunk that explains the most pieces from here on.
    const CourseChunk* found = nullptr;
    std::size_t size = 0;
    for (const CourseChunk& chunk : CourseChunks()) {
      laid.clear();
      chunk.lay(laid, pieces[i].pos.z, 0);
      if (laid.size() <= size || i + laid.size() > pieces.size()) continue;
      if (std::equal(laid.begin(), laid.end(), pieces.begin() + static_cast<std::ptrdiff_t>(i),
                     SamePiece)) {
        found = &chunk;
        size = laid.size();
      }
    }
    if (found) {
      names.emplace_back(found->name);
      i += size;
    } else {
      if (names.empty() || names.back() != "custom") names.emplace_back("custom");
      ++i;
    }
  }
  return names;
}

}  // namespace sr
