/*
 * Places a runner by hand along a small layout of track pieces and checks which lesson the hint
 * banner shows, when it comes down and what the settings store keeps. A HintSession is one level
 * attempt: it borrows a store from the test and builds a world around it, then RunTo moves the
 * runner and steps frames. Taught reads the trace, so lessons that have already gone still count.
 * Two sessions over the same settings folder show what carries from run to run.
 */
#include "game/ui/piece_hints.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/ui/piece_hint_banner.h"
#include "game/flow/game_settings.h"
#include "game/flow/level_manager.h"
#include "game/flow/settings.h"
#include "platform/store/memory_settings_store.h"
#include "platform/store/settings_store_factory.h"
#include "platform/testing/scratch_folder.h"
#include "platform/testing/test_world.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace sr {
namespace {

constexpr float kSeen = 45;  // world units ahead of the runner a piece is taught at

struct Placed {
  int objectIndex;
  float z;
};

// One level attempt with the game's banner: a layout of track pieces, a runner moved by hand,
// the level in play, the hints kept in `store`.
class HintSession {
 public:
  // The store and the layout are in place before the hints are built and the first frame runs.
  // Play begins only after that frame, so a test can still choose another state before any frame
  // is played.
  HintSession(SettingsStore& store, const std::vector<Placed>& pieces) {
    tw->Provide<SettingsStore>(&store);
    tw->CreateObject("Settings").AddComponent<Settings>()._settings = &tuning;
    level = &tw->CreateObject("LevelManager").AddComponent<LevelManager>();
    auto items = std::make_shared<std::vector<ItemData>>();
    for (const Placed& p : pieces) items->push_back({.pos = {0, 0, p.z}, .objectIndex = p.objectIndex});
    Settings::Instance().previousSpawnData = SpawnData{items};
    runner = &tw->CreateObject("Runner");
    GameObject& screen = tw->CreateObject("Screen");
    screen.AddComponent<UiRect>();
    hints = &BuildPieceHints(tw.world(), screen.transform());
    hints->runner = Ref<GameObject>(*runner);
    tw.Step();
    level->state = LevelState::Playing;
  }
  // The store belongs to the caller, so the world lets go of it before the members are torn down.
  ~HintSession() { tw->Provide<SettingsStore>(nullptr); }

  // Jumps straight to z and spends all the frames there; nothing between the old and new position
  // is visited. Tests that need a real approach call this in small steps.
  void RunTo(float z, int frames = 1) {
    runner->transform().SetPosition({0, 0, z});
    tw.Step(frames);
  }
  // The lesson on the banner, by name; empty when none.
  std::string Showing() const {
    return hints->showing() < 0 ? "" : hints->lessons[hints->showing()].name;
  }
  bool BannerOn() const { return hints->banner->activeInHierarchy(); }
  std::vector<std::string> Taught() const {
    std::vector<std::string> names;
    // Cuts out what lies between the 9 characters of "piece":" and the line's last quote, so piece
    // must be the last quoted value. In {"piece":"gap"} the key is at 1 and the last quote at 13:
    // the name starts at 10 and is 13 - 1 - 9 = 3 long.
    for (const std::string& line : tw.TraceOf("hint"))
      names.push_back(line.substr(line.find("\"piece\":\"") + 9, line.rfind('"') - line.find("\"piece\":\"") - 9));
    return names;
  }

  GameSettings tuning;
  TestWorld tw;
  LevelManager* level = nullptr;
  GameObject* runner = nullptr;
  PieceHints* hints = nullptr;
};

struct KindCase {
  std::string name;
  int objectIndex;
  std::string lesson;
};
std::ostream& operator<<(std::ostream& os, const KindCase& c) { return os << c.name; }

class PieceKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(PieceKinds, EachKindShowsItsOwnLessonAsItComesIntoView) {
  const KindCase& c = GetParam();
  MemorySettingsStore store;
  HintSession s(store, {{c.objectIndex, 100}});
  // For a piece at 100 the edge of view is 55: ten frames at 54.5 show nothing, one frame at 55.5
  // shows the lesson.
  s.RunTo(100 - kSeen - 0.5f, 10);
  EXPECT_EQ(s.Showing(), "") << c.name << ": not yet in view";
  EXPECT_FALSE(s.BannerOn());
  s.RunTo(100 - kSeen + 0.5f);
  EXPECT_EQ(s.Showing(), c.lesson) << c.name;
  EXPECT_TRUE(s.BannerOn());
  EXPECT_EQ(s.hints->text->text, s.hints->lessons[s.hints->showing()].text);
  EXPECT_EQ(s.Taught(), std::vector<std::string>{c.lesson});
  // A lesson's index is its bit in the stored set, so index 3 alone is kept as 8. The value is
  // there in the frame the lesson appears, not when it comes down.
  EXPECT_EQ(store.GetInt(kHintsShownKey), 1 << s.hints->showing()) << "kept at once";
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, PieceKinds,
    ::testing::ValuesIn(std::vector<KindCase>{
        {"obstacle", 3, "obstacle"},
        {"blade", 4, "blade"},
        {"jump_ramp", 5, "jump_ramp"},
        {"ramp", 6, "ramp"},
        {"gap_on_the_left", 7, "gap"},
        {"gap_on_the_right", 8, "gap"},
        {"gap_across", 9, "gap"},
    }),
    [](const auto& info) { return info.param.name; });

TEST(PieceHints, EveryLessonSaysSomethingOfItsOwn) {
  MemorySettingsStore store;
  HintSession s(store, {});
  std::set<std::string> lines;
  for (const PieceLesson& lesson : s.hints->lessons) {
    EXPECT_FALSE(lesson.text.empty()) << lesson.name;
    lines.insert(lesson.text);
  }
  EXPECT_EQ(lines.size(), s.hints->lessons.size());
}

TEST(PieceHints, GatesDiamondsAndBarTablesTeachNothing) {
  MemorySettingsStore store;
  HintSession s(store, {{0, 60}, {1, 70}, {2, 80}});
  for (float z = 0; z < 90; z += 5) s.RunTo(z);
  EXPECT_TRUE(s.Taught().empty());
  EXPECT_FALSE(store.HasKey(kHintsShownKey));
}

TEST(PieceHints, ALessonStaysUntilItsPieceIsPassedAndItHasBeenUpLongEnoughToRead) {
  MemorySettingsStore store;
  HintSession s(store, {{3, 100}});
  s.RunTo(60);
  ASSERT_EQ(s.Showing(), "obstacle");
  // Both conditions are tried apart. At 101 the piece is passed but the time is too short; back at
  // 99.5 the time is enough but the piece is ahead again. Only at 100.5 do both hold.
  s.RunTo(101, 60);
  EXPECT_EQ(s.Showing(), "obstacle") << "passed, but up for only a second";
  s.RunTo(99.5f, 120);
  EXPECT_EQ(s.Showing(), "obstacle") << "up long enough, but the barrier is still ahead";
  s.RunTo(100.5f);
  EXPECT_EQ(s.Showing(), "");
  EXPECT_TRUE(s.BannerOn()) << "it fades";
  s.tw.StepSeconds(0.5);
  EXPECT_FALSE(s.BannerOn());
}

TEST(PieceHints, AKindIsTaughtOnceWhateverComesAfter) {
  MemorySettingsStore store;
  HintSession s(store, {{3, 100}, {9, 110}, {3, 200}, {9, 230}});
  // Small steps keep the barrier's lesson up for about 180 frames before 100, so it can clear in
  // time for the gap at 110 to be taught. The later pair must add nothing.
  for (float z = 50; z < 240; z += 0.25f) s.RunTo(z);
  EXPECT_EQ(s.Taught(), (std::vector<std::string>{"obstacle", "gap"}));
}

TEST(PieceHints, APiecePassedWhileAnotherLessonIsUpIsTaughtAtTheNextOfItsKind) {
  MemorySettingsStore store;
  HintSession s(store, {{3, 100}, {7, 102}, {8, 300}});
  s.RunTo(60);
  ASSERT_EQ(s.Showing(), "obstacle");
  // Being passed unseen doesn't mark a kind as taught. The next gap, though on the other side,
  // still gives the lesson once it is in view: not at 254, but at 256.
  s.RunTo(104, 180);
  EXPECT_EQ(s.Showing(), "") << "the gap at 102 went by under the barrier's lesson";
  s.RunTo(300 - kSeen - 1, 30);
  EXPECT_EQ(s.Showing(), "");
  s.RunTo(300 - kSeen + 1);
  EXPECT_EQ(s.Showing(), "gap");
}

TEST(PieceHints, SideBySideTheBladeIsTaughtBeforeTheBarriersItSweeps) {
  MemorySettingsStore store;
  // The barrier is listed first, so the blade can't win by its place in the layout.
  HintSession s(store, {{3, 100}, {4, 100}});
  s.RunTo(60);
  EXPECT_EQ(s.Showing(), "blade");
}

TEST(PieceHints, OnlyWhileTheLevelIsPlayed) {
  MemorySettingsStore store;
  HintSession s(store, {{3, 100}, {9, 200}});
  s.level->state = LevelState::Intro;
  s.RunTo(60, 10);
  EXPECT_EQ(s.Showing(), "") << "not before the level starts";
  s.level->state = LevelState::Playing;
  s.RunTo(60);
  EXPECT_EQ(s.Showing(), "obstacle");
  s.level->LoseGame();
  s.tw.Step();
  EXPECT_EQ(s.Showing(), "") << "a lost level takes its lesson down at once";
  // The gap at 200 is in view from 155, so at 170 only the lost level keeps its lesson away.
  s.RunTo(170, 30);
  EXPECT_EQ(s.Showing(), "");
}

TEST(PieceHints, ShownOncePerInstallAcrossRuns) {
  ScratchFolder folder("hints");
  const auto warn = [](const std::string& line) { ADD_FAILURE() << line; };
  {
    // Session and store both end with this block, so the second run can learn of the barrier only
    // from the folder.
    std::unique_ptr<SettingsStore> store = OpenSettingsStore(folder.path().string(), warn);
    HintSession first(*store, {{3, 100}});
    first.RunTo(60);
    ASSERT_EQ(first.Taught(), std::vector<std::string>{"obstacle"});
  }
  std::unique_ptr<SettingsStore> store = OpenSettingsStore(folder.path().string(), warn);
  HintSession next(*store, {{3, 100}, {9, 150}});
  for (float z = 50; z < 160; z += 0.25f) next.RunTo(z);
  EXPECT_EQ(next.Taught(), std::vector<std::string>{"gap"}) << "the barrier was taught last run";
}

struct StoredCase {
  std::string name;
  SettingsValue value;
  bool hostile;
};
std::ostream& operator<<(std::ostream& os, const StoredCase& c) { return os << c.name; }

class StoredHints : public ::testing::TestWithParam<StoredCase> {};

// A hostile value counts as nothing taught, so both lessons come back. The run lasts 640 frames,
// yet only one log line may name the key.
TEST_P(StoredHints, AValueThatIsNoSetOfLessonsIsSaidOnceAndEveryLessonShowsAgain) {
  const StoredCase& c = GetParam();
  MemorySettingsStore store;
  store.Set(kHintsShownKey, c.value);
  HintSession s(store, {{3, 100}, {9, 200}});
  for (float z = 50; z < 210; z += 0.25f) s.RunTo(z);
  int warnings = 0;
  for (const std::string& line : s.tw.logLines()) warnings += line.find(kHintsShownKey) != std::string::npos;
  EXPECT_EQ(warnings, c.hostile ? 1 : 0) << c.name;
  // A stored 8 leaves only the gap to teach and 31 leaves nothing, so neither matches this pair.
  const std::vector<std::string> fresh{"obstacle", "gap"};
  if (c.hostile) EXPECT_EQ(s.Taught(), fresh) << c.name;
  else EXPECT_NE(s.Taught(), fresh) << c.name;
}

// Bit 3 is the barriers' lesson; five lessons make 31 the largest set.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredHints,
    ::testing::ValuesIn(std::vector<StoredCase>{
        {"barriers_taught", std::int64_t{8}, false},
        {"all_taught", std::int64_t{31}, false},
        {"text", std::string("obstacle"), true},
        {"fraction", 8.5, true},
        {"negative", std::int64_t{-1}, true},
        {"unknown_lessons", std::int64_t{32}, true},
        {"past_the_int_range", std::int64_t{1} << 40, true},
    }),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace sr
