/*
 * Checks what a level's number decides, first on the bare plan, then on scenes built from it. The
 * plan tests call PlanLevel, KindTaughtAt and AssembleCourse without a world. The scene tests run
 * a level and compare its runner, its fog, the layout kept in Settings and the level_start trace
 * with a fresh PlanLevel of the same number. The last tests build one level twice and compare the
 * gates or the written layout. Settings and LevelManager are reached through Instance(), so each
 * layout is read or copied before the next build.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/game/game_content.h"
#include "content/game/level_plan.h"
#include "content/game/level_scene.h"
#include "content/level/obstacle_course.h"
#include "content/level/obstacle_tracks.h"
#include "content/level/scenery.h"
#include "content/level/track_templates.h"
#include "game/flow/level_manager.h"
#include "game/flow/settings.h"
#include "game/level/layout_file.h"
#include "game/level/spawner.h"
#include "game/runner/character_movement.h"
#include "game/runner/player_movement.h"
#include "platform/testing/case_name.h"
#include "platform/testing/scratch_folder.h"
#include "game/level/zoner.h"
#include "platform/testing/test_world.h"
#include "play_level.h"

namespace sr {
namespace {

struct PlanCase {
  int level;
  const char* zone;
  RunnerKind runner;
  bool course;
};

void PrintTo(const PlanCase& c, std::ostream* out) { *out << "level " << c.level; }

class LevelPlans : public testing::TestWithParam<PlanCase> {};

// The rows fit zone (level - 1) / 3 % 7 and a course wherever (level - 1) % 3 is not 0. Level 99
// gives 32 % 7 = 4, the fifth zone, with remainder 2, so a course. The last row is the largest
// int, where arithmetic that first added to the level would overflow.
TEST_P(LevelPlans, TheLevelNumberChoosesZoneRunnerAndCourse) {
  const PlanCase& c = GetParam();
  const LevelPlan plan = PlanLevel(c.level);
  EXPECT_STREQ(ZoneName(plan.zone), c.zone);
  EXPECT_EQ(plan.runner, c.runner);
  EXPECT_EQ(plan.course, c.course);
}

constexpr RunnerKind kRigid = RunnerKind::RigidBody;
constexpr RunnerKind kCharacter = RunnerKind::Character;

// Each zone opens with gates alone, then two levels end in a course; after the seventh zone
// the first comes round again.
INSTANTIATE_TEST_SUITE_P(Levels, LevelPlans,
                         testing::ValuesIn(std::vector<PlanCase>{
                             {1, "morning", kRigid, false},
                             {2, "morning", kCharacter, true},
                             {3, "morning", kCharacter, true},
                             {4, "noon", kRigid, false},
                             {6, "noon", kCharacter, true},
                             {7, "blossom", kRigid, false},
                             {21, "sunset", kCharacter, true},
                             {22, "morning", kRigid, false},
                             {99, "lilac", kCharacter, true},
                             {100, "ocean", kRigid, false},
                             {2147483647, "morning", kRigid, false},
                         }),
                         [](const auto& info) { return CaseName("level", info.param.level); });

TEST(LevelPlan, ASessionFromLevelOneMeetsACourseSoonBothRunnersAndFiveZones) {
  // Zero means no course met yet, so the lower bound of 2 below also fails when none of the levels
  // has one.
  int firstCourse = 0;
  std::set<RunnerKind> runners;
  std::set<int> zones;
  int zoneChanges = 0;
  for (int level = 1; level <= 15; ++level) {
    const LevelPlan plan = PlanLevel(level);
    if (plan.course && firstCourse == 0) firstCourse = level;
    if (level <= 10) runners.insert(plan.runner);
    // Level 1 has no level before it to compare with. The zone changes at levels 4, 7, 10 and 13,
    // which makes the four expected below.
    if (level > 1 && plan.zone != PlanLevel(level - 1).zone) ++zoneChanges;
    zones.insert(plan.zone);
    EXPECT_EQ(plan.runner == kCharacter, plan.course) << "level " << level;
  }
  EXPECT_GE(firstCourse, 2);
  EXPECT_LE(firstCourse, 4);
  EXPECT_EQ(runners.size(), 2u);
  EXPECT_GE(zones.size(), 5u);
  EXPECT_EQ(zoneChanges, 4) << "every three levels";
}

// Kinds of piece are bits of a mask. `taught` gathers the lessons level by level, and a course may
// use only kinds already in it.
TEST(LevelPlan, EachPieceIsTaughtAloneOnACourseLevelAndShownNowhereBefore) {
  unsigned taught = 0;
  for (int level = 1; level <= 60; ++level) {
    const unsigned lesson = KindTaughtAt(level);
    EXPECT_LE(__builtin_popcount(lesson), 1) << "level " << level;
    if (lesson) {
      EXPECT_TRUE(PlanLevel(level).course) << "level " << level;
    }
    // Added before this level's courses are examined, since the piece being taught has to be
    // allowed in its own course.
    taught |= lesson;
    if (!PlanLevel(level).course) continue;
    // A course is drawn at random, so the rule is tried on twenty draws per level, each from a
    // fresh generator that makes a failure repeatable.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      Random draws(seed);
      const ObstacleCourse course = AssembleCourse(level, draws);
      ASSERT_FALSE(course.chunks.empty()) << "level " << level;
      // A course lists its chunks by name only; the catalogue is searched for the same name to
      // learn which kinds a chunk holds.
      for (const CourseChunk& chunk : CourseChunks()) {
        for (std::size_t i = 0; i < course.chunks.size(); ++i) {
          if (course.chunks[i] != chunk.name) continue;
          // What is left after masking are kinds not yet taught: with obstacles and gaps taught, a
          // chunk with a blade leaves the blade's bit.
          EXPECT_EQ(chunk.kinds & ~taught, 0u) << chunk.name << " at level " << level;
          // On a level with a lesson, the first chunk has to hold the new piece, so the runner
          // meets it at the start of the course.
          if (i == 0 && lesson) {
            EXPECT_NE(chunk.kinds & lesson, 0u) << "level " << level;
          }
        }
      }
    }
  }
  EXPECT_EQ(taught, kObstaclePiece | kGapPiece | kBladePiece | kRampPiece | kJumpRampPiece);
}

// The game as it runs, at a level the test chooses, its level scenes built by the content.
class LevelChoice : public testing::Test {
 protected:
  void Start(int level, int scene = 1) { PlayLevel(content, tw, level, scene, 2); }
  // Refers into the shared settings rather than copying, so call it only after Start has built a
  // level.
  const std::vector<ItemData>& Layout() { return *Settings::Instance().previousSpawnData.items; }

  GameContent content;
  TestWorld tw;
};

struct SceneCase {
  int level;
  int scene;
};

void PrintTo(const SceneCase& c, std::ostream* out) {
  *out << "level " << c.level << " in scene " << c.scene;
}

// Takes the parameter through WithParamInterface because LevelChoice already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class AnyLevelScene : public LevelChoice, public testing::WithParamInterface<SceneCase> {};

TEST_P(AnyLevelScene, BuildsWhatTheLevelNumberChose) {
  const SceneCase& c = GetParam();
  Start(c.level, c.scene);
  const LevelPlan plan = PlanLevel(c.level);
  // Both runners are looked for, so a scene holding the two at once fails as surely as one holding
  // the wrong one.
  EXPECT_EQ(tw->FindObjectOfType<CharacterMovement>() != nullptr, plan.runner == kCharacter);
  EXPECT_EQ(tw->FindObjectOfType<PlayerMovement>() != nullptr, plan.runner == kRigid);
  EXPECT_EQ(HoldsCourse(Settings::Instance().previousSpawnData), plan.course);
  EXPECT_EQ(tw.renderer().settings().fogColor,
            ZoneColorsFor(plan.zone)[Zoner::kZoneInForce].fogColor);
  const auto starts = tw.TraceOf("level_start");
  // Exactly one start per attempt; it is an ASSERT because starts[0] is read next.
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_NE(starts[0].find(std::string("\"zone\":\"") + ZoneName(plan.zone) + "\""),
            std::string::npos)
      << starts[0];
  // The closing brace is part of the match: without it a count of 12 would also be found in 120.
  EXPECT_NE(starts[0].find(R"("items":)" + std::to_string(Layout().size()) + "}"),
            std::string::npos)
      << starts[0];
}

INSTANTIATE_TEST_SUITE_P(Scenes, AnyLevelScene,
                         testing::ValuesIn(std::vector<SceneCase>{
                             {1, 1}, {1, 6}, {2, 1}, {2, 5}, {4, 2}, {8, 7}, {12, 3}}),
                         [](const auto& info) {
                           // Levels 1 and 2 each appear in two scenes, so the scene number is
                           // needed to keep the test names unique.
                           return CaseName("level", info.param.level, "scene", info.param.scene);
                         });

// The same level from the same seed, built with and without its course.
std::vector<ItemData> GateItems(bool course) {
  // The seed is fixed, so the two builds can differ only through the course flag.
  TestWorld tw(5);
  GameContent content;
  std::string error;
  EXPECT_TRUE(content.Load({}, tw->log(), error)) << error;
  LevelPlan plan = PlanLevel(12);
  plan.course = course;
  // The lambda holds content and plan by reference; the scene is built by LoadSceneNow below,
  // while both are still alive.
  tw->scenes().SetBuildList({[&](World& world) {
    BuildLevelScene(world, LevelSceneAssets{content.tuning(), content.clips(), {}, {}, nullptr}, plan);
  }});
  tw->LoadSceneNow(0);
  tw.Step();
  const SpawnData& built = Settings::Instance().previousSpawnData;
  // Makes sure the flag reached the layout; otherwise the caller might compare two builds of the
  // same kind.
  EXPECT_EQ(HoldsCourse(built), course);
  std::vector<ItemData> gates;
  for (const ItemData& item : *built.items)
    if (item.objectIndex < kObstacleIndex) gates.push_back(item);
  return gates;
}

TEST(LevelCourse, ItsDrawsLeaveTheGatesAsTheyWouldBeWithout) {
  const std::vector<ItemData> with = GateItems(true);
  // Two empty lists would be equal too, so the comparison needs some gates to mean anything.
  EXPECT_GT(with.size(), 5u);
  EXPECT_EQ(with, GateItems(false));
}

std::string LayoutBytes(const std::string& file) {
  EXPECT_EQ(WriteLayoutFile(file, Settings::Instance().previousSpawnData), "");
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// What the trace says of an attempt, without its frame and time.
std::string WhatWasBuilt(const std::string& levelStart) {
  // Cuts the line from its "event" key onwards. Without that key, find gives npos and substr
  // throws, which fails the test.
  return levelStart.substr(levelStart.find("\"event\""));
}

TEST_F(LevelChoice, ARetryOfACourseLevelRebuildsItsLayoutAndKnowsItsCourse) {
  const ScratchFolder dir("retry");
  Start(9);
  const std::string first = LayoutBytes(dir.File("first.json"));
  LevelManager& level = LevelManager::Instance();
  // Set by hand, since the test loses the attempt without playing it.
  level.state = LevelState::Playing;
  level.LoseGame();
  tw.Step();
  tw->LoadSceneNow(1);
  tw.Step(2);
  const std::string second = LayoutBytes(dir.File("second.json"));
  EXPECT_EQ(first, second);
  EXPECT_NE(tw->FindObjectOfType<CharacterMovement>(), nullptr);
  const auto starts = tw.TraceOf("level_start");
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(WhatWasBuilt(starts[0]), WhatWasBuilt(starts[1]));
  // The quote after the bracket asks for at least one name: an empty course would read [] and not
  // match.
  EXPECT_NE(starts[1].find(R"("course":[")"), std::string::npos) << starts[1];
}

}  // namespace
}  // namespace sr
