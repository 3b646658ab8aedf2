/*
 * Checks the course builder from both ends: AssembleCourse turns a level and a seeded Random into
 * a list of items, and ChunksIn has to read the same chunk names back out of a layout. The chunk
 * library and ShapeOfCourse are checked on their own first, because the course tests compare
 * against them. Loops over fixed levels and seeds take the place of real chance, so a failure
 * comes back with the same numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/level/obstacle_course.h"
#include "content/level/obstacle_tracks.h"
#include "content/level/track_templates.h"

namespace sr {
namespace {

// The kind of piece a layout item is.
unsigned KindOf(const ItemData& item) {
  // The default takes in whatever is not one of the four named indices, so the chunk test also
  // checks that each index lies in the range of track templates.
  switch (item.objectIndex) {
    case kObstacleIndex: return kObstaclePiece;
    case kBladeIndex: return kBladePiece;
    case kJumpRampIndex: return kJumpRampPiece;
    case kRampIndex: return kRampPiece;
    default: return kGapPiece;
  }
}

TEST(CourseChunks, TheLibraryHoldsFifteenChunksOrMoreEachNamedOnce) {
  std::set<std::string> names;
  for (const CourseChunk& chunk : CourseChunks()) names.insert(chunk.name);
  EXPECT_GE(names.size(), 15u);
  // The set drops repeats, so equal sizes mean that no name occurs twice. ChunksIn tells chunks
  // apart by name alone.
  EXPECT_EQ(names.size(), CourseChunks().size());
}

// Each chunk, laid where a course might put it: its pieces in order from its start to its
// length, of the kinds it says, on the track.
TEST(CourseChunks, EachLaysWhatItSaysInOrderWithinItsLength) {
  constexpr float kStart = 140;
  for (const CourseChunk& chunk : CourseChunks()) {
    std::vector<ItemData> items;
    // The 5 handed over here must come back as the value of each obstacle piece below.
    chunk.lay(items, kStart, 5);
    ASSERT_FALSE(items.empty()) << chunk.name;
    EXPECT_EQ(items.front().pos.z, kStart) << chunk.name;
    unsigned kinds = 0;
    float z = kStart;
    for (const ItemData& item : items) {
      EXPECT_GE(item.objectIndex, kObstacleIndex) << chunk.name;
      EXPECT_LT(item.objectIndex, kTrackTemplateCount) << chunk.name;
      // Equal positions pass, since pieces of one chunk may stand side by side.
      EXPECT_GE(item.pos.z, z) << chunk.name << ": in order along the track";
      EXPECT_LE(item.pos.z, kStart + chunk.length) << chunk.name;
      if (item.objectIndex == kObstacleIndex) {
        EXPECT_EQ(item.value, 5) << chunk.name;
      }
      z = item.pos.z;
      // Kinds are bit flags, so a repeated piece changes nothing. The comparison after the loop
      // then fails both for a kind that is declared but not laid and for one laid but not
      // declared.
      kinds |= KindOf(item);
    }
    EXPECT_EQ(kinds, chunk.kinds) << chunk.name;
    EXPECT_GE(chunk.fromLevel, 2) << chunk.name;
  }
}

TEST(CourseShape, LengthClosenessAndKnocksGrowWithTheLevelToAPlateau) {
  const CourseShape first = ShapeOfCourse(2);
  const CourseShape plateau = ShapeOfCourse(30);
  EXPECT_LT(first.chunks, plateau.chunks);
  EXPECT_GT(first.spacing, plateau.spacing);
  EXPECT_LT(first.knock, plateau.knock);
  CourseShape before = first;
  for (int level = 3; level <= 400; ++level) {
    const CourseShape shape = ShapeOfCourse(level);
    EXPECT_GE(shape.chunks, before.chunks) << "level " << level;
    EXPECT_LE(shape.spacing, before.spacing) << "level " << level;
    EXPECT_GE(shape.knock, before.knock) << "level " << level;
    // Exact equality, for the floating-point values too: the shape has to be held at its limit
    // from level 30 on, not merely creep towards it.
    if (level >= 30) {
      EXPECT_EQ(shape.chunks, plateau.chunks) << "level " << level;
      EXPECT_EQ(shape.spacing, plateau.spacing) << "level " << level;
      EXPECT_EQ(shape.knock, plateau.knock) << "level " << level;
    }
    before = shape;
  }
  // The largest 32-bit int: arithmetic on the level must still end on the plateau and not overflow
  // on the way.
  EXPECT_EQ(ShapeOfCourse(2147483647).chunks, plateau.chunks);
}

// Copies the items into a shared read-only vector, so the layout does not change when the caller's
// own vector does.
SpawnData AsLayout(const std::vector<ItemData>& items) {
  return SpawnData{std::make_shared<const std::vector<ItemData>>(items)};
}

// Courses of many levels and draws, as the builder gets them.
TEST(ObstacleCourse, ChunksFollowInOrderAndALayoutShowsWhichTheyAre) {
  for (int level = 2; level <= 80; ++level) {
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
      // A new generator for each course, so that the level and seed in a failure message are
      // enough to build that course again.
      Random draws(seed);
      const ObstacleCourse course = AssembleCourse(level, draws);
      ASSERT_EQ(static_cast<int>(course.chunks.size()), ShapeOfCourse(level).chunks);
      for (std::size_t i = 1; i < course.chunks.size(); ++i)
        EXPECT_NE(course.chunks[i], course.chunks[i - 1]) << "level " << level;
      float z = 0;
      for (const ItemData& item : course.items) {
        EXPECT_GE(item.pos.z, z) << "the last piece is the farthest, with the level end beyond";
        z = item.pos.z;
      }
      // Gates before the course do not hide it.
      std::vector<ItemData> layout{ItemData{{4.13f, 0, 10}, 0, kGateIndex, 6, 6, GateType::Adder}};
      // Taken by value, so the shift leaves course.items as built. A piece at 20 lands at 80, and
      // even one at 0 lands at 60, beyond the gate at 10. The names must therefore be found
      // without relying on where the course starts.
      for (ItemData item : course.items) {
        item.pos.z += 60;
        layout.push_back(item);
      }
      EXPECT_EQ(ChunksIn(AsLayout(layout)), course.chunks) << "level " << level << " seed " << seed;
      EXPECT_TRUE(HoldsCourse(AsLayout(layout)));
    }
  }
}

TEST(ObstacleCourse, TheSameDrawsGiveTheSameCourseAndOthersAnother) {
  Random a(3), b(3), c(4);
  const ObstacleCourse first = AssembleCourse(40, a);
  EXPECT_EQ(first.items, AssembleCourse(40, b).items);
  // Compares the chunk names rather than the items: the other seed has to pick other chunks, not
  // just place the same ones differently.
  EXPECT_NE(first.chunks, AssembleCourse(40, c).chunks);
}

// A blade sweeps 5 units round its post: nothing of a neighbouring chunk stands in reach.
TEST(ObstacleCourse, OnlyItsOwnWallStandsWithinABladesSweep) {
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    Random draws(seed);
    const ObstacleCourse course = AssembleCourse(60, draws);
    for (const ItemData& blade : course.items) {
      if (blade.objectIndex != kBladeIndex) continue;
      // The limit of 6 is the sweep of 5 and one unit to spare, in both directions along the
      // track. A wall inside it must have exactly the blade's z, so one 5.5 units away fails while
      // one level with the post passes.
      for (const ItemData& item : course.items)
        if (item.objectIndex == kObstacleIndex && std::fabs(item.pos.z - blade.pos.z) < 6) {
          EXPECT_EQ(item.pos.z, blade.pos.z) << "seed " << seed;
        }
    }
  }
}

TEST(ObstacleCourse, ALayoutWithoutPiecesHasNoCourseAndStrangePiecesAreCustom) {
  const SpawnData gates =
      AsLayout({ItemData{{4.13f, 0, 10}, 0, kGateIndex, 6, 6, GateType::Adder}});
  EXPECT_FALSE(HoldsCourse(gates));
  EXPECT_TRUE(ChunksIn(gates).empty());
  // A default SpawnData was never given a list of items, and has to read as a layout without a
  // course.
  EXPECT_FALSE(HoldsCourse(SpawnData{}));
  ItemData odd;
  odd.objectIndex = kObstacleIndex;
  odd.pos = {0.4f, 0, 30};
  ItemData oddToo = odd;
  // Two unknown pieces one unit apart have to be reported as a single "custom" entry, not as one
  // each.
  oddToo.pos.z = 31;
  std::vector<ItemData> items{odd, oddToo};
  std::vector<ItemData> barrier;
  // If no chunk had this name, barrier would stay empty and the comparison at the end would fail.
  for (const CourseChunk& chunk : CourseChunks())
    if (std::string(chunk.name) == "barrier_left") chunk.lay(barrier, 60, 4);
  items.insert(items.end(), barrier.begin(), barrier.end());
  EXPECT_EQ(ChunksIn(AsLayout(items)), (std::vector<std::string>{"custom", "barrier_left"}));
}

}  // namespace
}  // namespace sr
