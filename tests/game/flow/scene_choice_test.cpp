/*
 * Drives the level flow through a test world: the level number lives in the store under
 * "levelCount", and the checks read back which scene is active, what was stored and what was
 * logged. Tests put their level in the store first, then load a scene at once with LoadSceneNow,
 * then step, because a load requested by game code is carried out by a frame. Most GameManager
 * tests go through StartRun, and the panel tests through Open. Captured trace lines tell a reload
 * of the same scene from no load at all, which the active index cannot show.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/flow/debug_ui.h"
#include "game/flow/game_manager.h"
#include "game/flow/settings.h"
#include "platform/store/settings_store.h"
#include "platform/testing/test_world.h"

namespace sr {
namespace {

// A build list of `count` scenes: 0 is the start-up scene with the GameManager, the others
// are empty level scenes.
class GameManagerTest : public ::testing::Test {
 protected:
  // The default seed lets TEST_F build the fixture, since gtest constructs it without arguments.
  explicit GameManagerTest(std::uint64_t seed = 1) : tw(seed) {}

  void Build(int count) {
    std::vector<Scenes::Builder> scenes;
    scenes.push_back(
        [](World& world) { world.CreateObject("GameManager").AddComponent<GameManager>(); });
    // Starts at 1 because index 0 is already filled: Build(8) gives indices 0 to 7.
    for (int i = 1; i < count; ++i) scenes.push_back([](World&) {});
    tw->scenes().SetBuildList(std::move(scenes));
  }

  // Runs the start-up scene and the frame that carries out its load.
  int StartRun(int sceneCount) {
    // A level the manager is meant to find must be in the store before this point, as one frame
    // later its scene is already active.
    Build(sceneCount);
    tw->LoadSceneNow(0);
    tw.Step();
    return tw->scenes().activeIndex();
  }

  TestWorld tw;
};

TEST_F(GameManagerTest, FreshInstallStoresLevelOneAndLoadsSceneOne) {
  EXPECT_EQ(StartRun(8), 1);
  EXPECT_EQ(tw.store().GetInt("levelCount"), 1);
  EXPECT_EQ(GameManager::Instance().currentLevel, 1);
}

// With 8 scenes the indices run to 7, so level 5 has a scene of its own and no other is picked for
// it.
TEST_F(GameManagerTest, ALevelBelowTheSceneCountIsTheBuildIndex) {
  tw.store().SetInt("levelCount", 5);
  EXPECT_EQ(StartRun(8), 5);
}

// One stored value that cannot be used as a level. It holds a function instead of a number because
// the cases write different types: int, float and string.
struct NotALevel {
  const char* name;
  std::function<void(SettingsStore&)> store;
};

// gtest finds this by argument-dependent lookup and prints the case name; without it a failure
// would show the raw bytes of the struct.
void PrintTo(const NotALevel& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds just the parameter. TestWithParam would bring in a second testing::Test
// base beside the one from GameManagerTest.
class GameManagerStoredNotALevel : public GameManagerTest,
                                   public ::testing::WithParamInterface<NotALevel> {};

TEST_P(GameManagerStoredNotALevel, StartsAtLevelOneWithOneWarning) {
  GetParam().store(tw.store());
  EXPECT_EQ(StartRun(8), 1);
  // Five more frames give a second load or a repeated warning time to show up in the checks below.
  tw.Step(5);
  EXPECT_EQ(tw->scenes().activeIndex(), 1) << "the start-up scene must be left for good";
  EXPECT_EQ(tw.store().GetInt("levelCount"), 1);
  int warnings = 0;
  // Searching backwards from position 0 can match only at the start of the line, so a line with
  // the word further in adds 0.
  for (const std::string& line : tw.logLines()) warnings += line.rfind("warning: ", 0) == 0;
  EXPECT_EQ(warnings, 1);
}

// The names become part of the test names, so they must be unique and hold just letters, digits
// and underscores. "Null" writes a NaN through the float setter, and "LowestInt" is the value
// whose negation does not fit in an int.
INSTANTIATE_TEST_SUITE_P(
    Values, GameManagerStoredNotALevel,
    ::testing::Values(
        NotALevel{"Zero", [](SettingsStore& s) { s.SetInt("levelCount", 0); }},
        NotALevel{"MinusOne", [](SettingsStore& s) { s.SetInt("levelCount", -1); }},
        NotALevel{"LowestInt", [](SettingsStore& s) { s.SetInt("levelCount", INT_MIN); }},
        NotALevel{"Null", [](SettingsStore& s) { s.SetFloat("levelCount", NAN); }},
        NotALevel{"Text", [](SettingsStore& s) { s.SetString("levelCount", "seven"); }}),
    [](const ::testing::TestParamInfo<NotALevel>& info) { return std::string(info.param.name); });

// The object was made by scene 0, yet it must still be found after scene 1 has become active. The
// first check is an ASSERT because the next one goes through the pointer.
TEST_F(GameManagerTest, TheManagerSurvivesTheLoadItTriggers) {
  StartRun(8);
  ASSERT_NE(tw->FindObject("GameManager"), nullptr);
  EXPECT_FALSE(tw->FindObject("GameManager")->destroyed());
}

// A plain TEST, because each seed needs a fresh world and the fixture holds just one. Level 8 is
// the first number without a scene among indices 0 to 7, and scenes 1 and 7 must not be picked for
// it.
TEST(GameManagerPastTheLastScene, LoadsALevelSceneTwoToSixAndKeepsTheNumber) {
  std::set<int> chosen;
  for (std::uint64_t seed = 1; seed <= 200; ++seed) {
    TestWorld tw(seed);
    tw.store().SetInt("levelCount", 8);
    std::vector<Scenes::Builder> scenes{
        [](World& world) { world.CreateObject("GameManager").AddComponent<GameManager>(); }};
    for (int i = 1; i < 8; ++i) scenes.push_back([](World&) {});
    tw->scenes().SetBuildList(std::move(scenes));
    tw->LoadSceneNow(0);
    tw.Step();
    const int index = tw->scenes().activeIndex();
    EXPECT_GE(index, 2) << "seed " << seed;
    EXPECT_LE(index, 6) << "seed " << seed;
    // The picked scene index must not overwrite the level: scene 4 may be showing while the store
    // still says 8.
    EXPECT_EQ(tw.store().GetInt("levelCount"), 8) << "seed " << seed;
    chosen.insert(index);
  }
  // The range checks above would also pass if one scene came up for all 200 seeds; this asks for
  // each of the five.
  EXPECT_EQ(chosen, (std::set<int>{2, 3, 4, 5, 6}));
}

TEST_F(GameManagerTest, TheLoadFlagStoresTheLevelAndLoadsItsSceneOnce) {
  StartRun(8);
  GameManager& manager = GameManager::Instance();
  manager.currentLevel = 4;
  manager.load = true;
  // Drops the scene_load trace left by StartRun, so the count below covers just the load asked for
  // by the flag. Three steps would expose a flag that stays set and loads again.
  tw.ClearCaptures();
  tw.Step(3);
  EXPECT_FALSE(manager.load);
  EXPECT_EQ(tw.store().GetInt("levelCount"), 4);
  EXPECT_EQ(tw->scenes().activeIndex(), 4);
  EXPECT_EQ(tw.TraceOf("scene_load").size(), 1u);
}

TEST_F(GameManagerTest, ADuplicateDestroysItselfButStillLoads) {
  StartRun(8);
  GameManager& live = GameManager::Instance();
  // Level 3 differs from the active scene 1, so ending in scene 3 shows that the duplicate did
  // load before it went away.
  tw.store().SetInt("levelCount", 3);
  GameObject& duplicate = tw->CreateObject("Another GameManager");
  // Taken while the object is alive: the plain reference dangles once the object is gone, whereas
  // the handle can still be tested.
  const Ref<GameObject> duplicateHandle = duplicate;
  duplicate.AddComponent<GameManager>();
  tw.Step();
  EXPECT_FALSE(duplicateHandle);  // destroyed, and gone at the end of the frame
  EXPECT_EQ(&GameManager::Instance(), &live);
  EXPECT_EQ(tw->scenes().activeIndex(), 3);
}

TEST_F(GameManagerTest, HiddenGameStopsTimeAndShownGameRunsAtNormalSpeed) {
  StartRun(8);
  // Starting from half speed shows that the return to view sets 1.0 and does not bring back the
  // earlier scale.
  tw->time().SetTimeScale(0.5f);
  GameManager::Instance().OnVisibilityChanged(false);
  EXPECT_EQ(tw->time().timeScale(), 0.0f);
  const double before = tw->time().time();
  tw.Step(10);
  // An exact comparison works here because a time scale of zero must add nothing in any of the ten
  // frames.
  EXPECT_EQ(tw->time().time(), before);
  GameManager::Instance().OnVisibilityChanged(true);
  EXPECT_EQ(tw->time().timeScale(), 1.0f);
}

// StartRun leaves the manager at level 1, so the 6 written straight to the store can reach
// currentLevel only by being read again.
TEST_F(GameManagerTest, GetCurrentLevelRereadsTheStore) {
  StartRun(8);
  tw.store().SetInt("levelCount", 6);
  EXPECT_EQ(GameManager::Instance().GetCurrentLevel(), 6);
  EXPECT_EQ(GameManager::Instance().currentLevel, 6);
}

// A level scene (index 1) holding the debug panel; scene 0 is an empty start-up scene.
class DebugUITest : public ::testing::Test {
 protected:
  // Both builders run later, when their scene is loaded, so panel stays null until Open.
  DebugUITest() {
    tuning.debugMode = true;
    tw->scenes().SetBuildList({[](World&) {},
                               [this](World& world) {
                                 world.CreateObject("Settings").AddComponent<Settings>()._settings =
                                     &tuning;
                                 panel = &world.CreateObject("Debug Panel").AddComponent<DebugUI>();
                               }});
  }

  // Runs the panel's first frame, then clears the captures, so that traces read afterwards come
  // from the test's own calls. Anything the panel should find in tuning or the store has to be set
  // before this.
  DebugUI& Open() {
    tw->LoadSceneNow(1);
    tw.Step();
    tw.ClearCaptures();
    return *panel;
  }

  // Declared before tw so that it is destroyed after it: the Settings component in the world keeps
  // this address.
  GameSettings tuning;
  DebugUI* panel = nullptr;
  TestWorld tw;
};

TEST_F(DebugUITest, PreviousAtLevelOneKeepsOneAndReloads) {
  tw.store().SetInt("levelCount", 1);
  Open().LoadPreviousLevel();
  tw.Step();
  EXPECT_EQ(tw.store().GetInt("levelCount"), 1);
  // The active index is 1 with or without a reload, so the trace is what proves that one took
  // place.
  EXPECT_EQ(tw.TraceOf("scene_load").size(), 1u);
  EXPECT_EQ(tw->scenes().activeIndex(), 1);
}

TEST_F(DebugUITest, PreviousStepsDownAndNextStepsUp) {
  tw.store().SetInt("levelCount", 5);
  Open().LoadPreviousLevel();
  EXPECT_EQ(tw.store().GetInt("levelCount"), 4);
  tw.Step();
  // Goes through the field, because building the scene again points panel at a new object. The two
  // calls have no frame between them and still count twice: 4, 5, 6.
  panel->LoadNextLevel();
  panel->LoadNextLevel();
  EXPECT_EQ(tw.store().GetInt("levelCount"), 6);
}

TEST_F(DebugUITest, NextWithNoStoredLevelStoresOneThenTwo) {
  Open().LoadNextLevel();
  // Two writes are expected from one call: the missing level is first stored as 1, then raised to
  // 2. They still lead to a single scene load.
  const auto writes = tw.TraceOf("setting");
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_NE(writes[0].find("1"), std::string::npos) << writes[0];
  EXPECT_EQ(tw.store().GetInt("levelCount"), 2);
  tw.Step();
  EXPECT_EQ(tw.TraceOf("scene_load").size(), 1u);
  EXPECT_EQ(tw->scenes().activeIndex(), 1);
}

TEST_F(DebugUITest, HidesOnItsFirstFrameWithoutDebugMode) {
  // Set before Open, as the panel decides on its first frame; the scene's Settings sees the change
  // through the pointer.
  tuning.debugMode = false;
  Open();
  EXPECT_FALSE(panel->gameObject().activeSelf());
}

TEST_F(DebugUITest, StaysWithDebugMode) {
  Open();
  EXPECT_TRUE(panel->gameObject().activeSelf());
}

}  // namespace
}  // namespace sr
