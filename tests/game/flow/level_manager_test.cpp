/*
 * Runs the level state machine together with the parts around it: settings, sound, stored
 * progress, the level end trigger and the layout spawner. The fixture registers a scene that Start
 * loads afresh for each attempt, while the tuning, clips and store live on in the fixture. An
 * observing component notes what listeners see when a win or loss is raised, and captured traces,
 * haptics and log lines show the side effects. A table covers the transitions from state to state;
 * later cases follow levels, difficulty and replays over several loads.
 */
#include "game/flow/level_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/audio/sound_manager.h"
#include "game/flow/level_end.h"
#include "game/flow/settings.h"
#include "game/level/spawner.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/testing/case_name.h"
#include "platform/testing/test_world.h"

namespace sr {
namespace {

// Both the transition table and the touch test loop over this list, so a new state has to be added
// here to be covered.
constexpr LevelState kStates[] = {LevelState::Intro, LevelState::Playing, LevelState::LevelEnd,
                                  LevelState::Won, LevelState::Lost};

// What a listener of another Part sees when the events are raised.
class EventWatcher : public Component {
 public:
  std::vector<std::string> heard;  // event names in raise order
  std::vector<LevelState> stateWhenHeard;
  std::vector<bool> replayFlagWhenHeard;

 protected:
  // Subscribing waits for the first frame, when the level manager exists. A test that loads the
  // scene without stepping has no watcher listening yet.
  void OnFirstFrame() override {
    LevelManager& level = LevelManager::Instance();
    level.GameWonEvent().AddListener(*this, [this] { Heard("GameWon"); });
    level.GameLostEvent().AddListener(*this, [this] { Heard("GameLost"); });
  }

 private:
  // The three vectors grow together, so index i in each describes the same event. State and flag
  // are read during the raise because both can differ once it is over.
  void Heard(const char* name) {
    heard.push_back(name);
    stateWhenHeard.push_back(LevelManager::Instance().state);
    replayFlagWhenHeard.push_back(Settings::Instance().shouldLoadPreviousSetup);
  }
};

// The tests tell clips apart by pointer, so identical samples under different names are enough.
std::unique_ptr<AudioClip> Clip(const char* name) {
  return std::make_unique<AudioClip>(name, std::vector<std::int16_t>(8000, 1000), 1, 8000);
}

// The level scene as far as the state machine needs it: Settings with its tuning, the sound
// manager with its sources and clips, the level manager, and a listener of another Part.
class LevelStateTest : public ::testing::Test {
 protected:
  LevelStateTest() {
    // The function runs again on each scene load and captures the fixture, so it picks up the
    // current withSpawner and points watcher at the newest object. What an attempt leaves behind
    // in the old scene's objects is gone after the next load.
    tw->scenes().SetBuildList({[this](World& world) {
      world.CreateObject("Settings").AddComponent<Settings>()._settings = &tuning;
      GameObject& soundObject = world.CreateObject("SoundManager");
      SoundManager& sound = soundObject.AddComponent<SoundManager>();
      sound.audioSource =
          world.CreateObject("Effects", &soundObject.transform()).AddComponent<AudioSource>();
      sound.background =
          world.CreateObject("Music", &soundObject.transform()).AddComponent<AudioSource>();
      sound.backgroundMusic = music.get();
      sound.winMusic = winMusic.get();
      sound.loseMusic = loseMusic.get();
      LevelManager& level = world.CreateObject("LevelManager").AddComponent<LevelManager>();
      if (withSpawner) level.spawner = BuildSpawner(world);
      watcher = &world.CreateObject("Watcher").AddComponent<EventWatcher>();
    }});
  }

  // Plain templates are enough here: the layout, not the track objects, is under test.
  static Spawner& BuildSpawner(World& world) {
    Spawner& spawner = world.CreateObject("Spawner").AddComponent<Spawner>();
    for (const char* name : {"Gate", "Diamond", "Bar Table"})
      spawner.spawnObjects.push_back({name, [](GameObject&) {}});
    spawner.levelEnd = {"Level End", [](GameObject&) {}};
    spawner.ground = world.CreateObject("Ground");
    spawner.border = world.CreateObject("Border");
    return spawner;
  }

  // The order matters: the step lets first-frame hooks subscribe, and clearing afterwards leaves
  // the captures with what the test does itself. The returned reference is good until the next
  // load, so callers that reload must take the new one.
  LevelManager& Start() {
    tw->LoadSceneNow(0);
    tw.Step();
    tw.ClearCaptures();
    return LevelManager::Instance();
  }

  bool withSpawner = false;
  GameSettings tuning;
  std::unique_ptr<AudioClip> music = Clip("background_music");
  std::unique_ptr<AudioClip> winMusic = Clip("win_music");
  std::unique_ptr<AudioClip> loseMusic = Clip("lose_music");
  EventWatcher* watcher = nullptr;
  // Members are destroyed in reverse order, so declaring the world last makes it go first. Its
  // objects hold raw pointers to the tuning and the clips above, which must outlive them.
  TestWorld tw;
};

struct Transition {
  LevelState from;
  LevelState requested;
  bool accepted;
  const char* event;  // raised, or null
};

// Every requested state from every state.
std::vector<Transition> TransitionTable() {
  std::vector<Transition> table;
  for (LevelState from : kStates) {
    for (LevelState to : kStates) {
      Transition t{from, to, false, nullptr};
      // Asking for the current state again is refused, so the five pairs on the diagonal keep
      // accepted false.
      if (from != to) {
        switch (to) {
          case LevelState::Intro:
            // Intro can be entered from each of the other states, and silently.
            t.accepted = true;
            break;
          case LevelState::Playing:
            t.accepted = from == LevelState::Intro;
            break;
          case LevelState::LevelEnd:
            t.accepted = from == LevelState::Playing;
            t.event = "GameWon";
            break;
          case LevelState::Won:
            // Won can be reached without passing LevelEnd, even from Intro; Lost is the one other
            // state that bars it.
            t.accepted = from != LevelState::Lost;
            t.event = "GameWon";
            break;
          case LevelState::Lost:
            // Once the level end is reached, the attempt counts as won and can't turn into a loss.
            t.accepted = from == LevelState::Intro || from == LevelState::Playing;
            t.event = "GameLost";
            break;
        }
      }
      // The switch sets the event by target state alone, so it is taken back for refused pairs.
      // LostToWon, for example, first gets "GameWon" and ends with null.
      if (!t.accepted) t.event = nullptr;
      table.push_back(t);
    }
  }
  return table;
}

class LevelTransitionTest : public LevelStateTest,
                            public ::testing::WithParamInterface<Transition> {};

TEST_P(LevelTransitionTest, AcceptsRaisesAndLetsListenersReadThePreviousState) {
  const Transition t = GetParam();
  LevelManager& level = Start();
  // Writing the state directly skips the transition rules and raises no event, which lets a pair
  // begin in a state that could not be reached in one request.
  level.state = t.from;
  // From Lost the flag begins as true, as it would after a real loss. A refused move to Won that
  // still ran the win handling would clear it and be caught below.
  const bool replayBefore = t.from == LevelState::Lost;
  Settings::Instance().shouldLoadPreviousSetup = replayBefore;
  // The direct write above is traced as well, so it has to be dropped before the request under
  // test.
  tw.ClearCaptures();

  level.SetState(t.requested);

  EXPECT_EQ(level.state(), t.accepted ? t.requested : t.from);
  const auto events = tw.TraceOf("level_event");
  const auto changes = tw.TraceOf("state");
  // A refused request must leave no sign at all: no event, no trace, no vibration and an unchanged
  // replay flag.
  if (!t.accepted) {
    EXPECT_TRUE(watcher->heard.empty());
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(Settings::Instance().shouldLoadPreviousSetup, replayBefore);
    EXPECT_TRUE(tw.hapticsPlayed().empty());
    return;
  }
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_NE(changes[0].find("\"from\":\"" + std::string(NameOf(t.from)) + "\",\"to\":\"" +
                            std::string(NameOf(t.requested)) + "\""),
            std::string::npos)
      << changes[0];
  // Moves to Intro and Playing change the state and are traced, but raise nothing.
  if (!t.event) {
    EXPECT_TRUE(watcher->heard.empty());
    EXPECT_TRUE(events.empty());
    return;
  }
  ASSERT_EQ(watcher->heard, std::vector<std::string>{t.event});
  EXPECT_EQ(watcher->stateWhenHeard[0], t.from) << "listeners read the state being left";
  ASSERT_EQ(events.size(), 1u);
  EXPECT_NE(events[0].find(std::string("\"name\":\"") + t.event + "\""), std::string::npos)
      << events[0];
  // The level manager's own listener ran first: replay flag, music and vibration are done.
  const bool won = std::string(t.event) == "GameWon";
  EXPECT_EQ(watcher->replayFlagWhenHeard[0], !won);
  // The whole list is compared, so a second vibration would fail the test as well as a wrong one.
  EXPECT_EQ(tw.hapticsPlayed(),
            std::vector<HapticPattern>{won ? HapticPattern::Success : HapticPattern::Failure});
  EXPECT_EQ(SoundManager::Instance->audioSource->clip, won ? winMusic.get() : loseMusic.get());
  EXPECT_FALSE(SoundManager::Instance->background->isPlaying());
}

std::string TransitionName(const ::testing::TestParamInfo<Transition>& info) {
  return std::string(NameOf(info.param.from)) + "To" + std::string(NameOf(info.param.requested));
}

INSTANTIATE_TEST_SUITE_P(EveryPair, LevelTransitionTest, ::testing::ValuesIn(TransitionTable()),
                         TransitionName);

TEST_F(LevelStateTest, EnteringTheLevelEndWinsAtOnceAndWinGameRaisesItAgain) {
  LevelManager& level = Start();
  level.state = LevelState::Playing;
  level.EnterLevelEnd();
  level.LoseGame();  // the level end has been entered: the attempt can no longer be lost
  level.WinGame();
  EXPECT_EQ(level.state(), LevelState::Won);
  EXPECT_EQ(watcher->heard, (std::vector<std::string>{"GameWon", "GameWon"}));
  // The second win is heard in LevelEnd because WinGame is a transition of its own, from LevelEnd
  // to Won. Listeners to a win must therefore cope with being called twice in one attempt.
  EXPECT_EQ(watcher->stateWhenHeard,
            (std::vector<LevelState>{LevelState::Playing, LevelState::LevelEnd}));
  EXPECT_FALSE(Settings::Instance().shouldLoadPreviousSetup);
  EXPECT_EQ(tw.TraceOf("level_event").size(), 2u);
}

TEST_F(LevelStateTest, DrawGameDoesNothing) {
  LevelManager& level = Start();
  level.state = LevelState::Playing;
  level.DrawGame();
  EXPECT_EQ(level.state(), LevelState::Playing);
  EXPECT_TRUE(tw.TraceOf("level_event").empty());
  EXPECT_TRUE(tw.hapticsPlayed().empty());
}

TEST_F(LevelStateTest, TheFirstTouchTurnsIntroIntoPlayingOnlyAndRaisesNothing) {
  for (LevelState from : kStates) {
    // Reloading for each state keeps a touch or event of the previous round from reaching this
    // one.
    LevelManager& level = Start();
    level.state = from;
    tw.ClearCaptures();
    tw.Tap();
    tw.Step();
    const LevelState expected = from == LevelState::Intro ? LevelState::Playing : from;
    EXPECT_EQ(level.state(), expected) << "touch in " << from;
    EXPECT_TRUE(tw.TraceOf("level_event").empty()) << "touch in " << from;
    EXPECT_EQ(tw.TraceOf("state").size(), from == LevelState::Intro ? 1u : 0u)
        << "touch in " << from;
  }
}

TEST_F(LevelStateTest, HoldingThePointerIsNoTouch) {
  LevelManager& level = Start();
  tw.pointer().Down({100, 100});
  tw.Step();
  ASSERT_EQ(level.state(), LevelState::Playing);
  // Put back to Intro while the pointer is still down. If holding counted as touching, one of the
  // next three frames would start play again.
  level.state = LevelState::Intro;
  tw.Step(3);  // still held, no new press
  EXPECT_EQ(level.state(), LevelState::Intro);
}

TEST_F(LevelStateTest, EveryDirectWriteIsTraced) {
  LevelManager& level = Start();
  level.state = LevelState::Won;
  level.state = LevelState::Won;
  level.state = LevelState::Intro;
  const auto changes = tw.TraceOf("state");
  // Three writes give two traces: setting Won a second time changes nothing and is not recorded.
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_NE(changes[0].find("\"from\":\"Intro\",\"to\":\"Won\""), std::string::npos) << changes[0];
  EXPECT_NE(changes[1].find("\"from\":\"Won\",\"to\":\"Intro\""), std::string::npos) << changes[1];
}

struct DebugCase {
  float debug;
  int expected;
};

class DifficultyDebugTest : public LevelStateTest,
                            public ::testing::WithParamInterface<DebugCase> {};

// The override is applied again each frame, so a difficulty set to 11 in between is replaced on
// the next step.
TEST_P(DifficultyDebugTest, OverridesTheDifficultyTruncatedTowardZeroEveryFrame) {
  LevelManager& level = Start();
  level.difficulty = 7;
  level.difficultyDebug = GetParam().debug;
  tw.Step();
  EXPECT_EQ(level.difficulty, GetParam().expected) << "difficultyDebug " << GetParam().debug;
  level.difficulty = 11;
  tw.Step();
  // Zero switches the override off. That is decided before truncation: 0.4 is not zero, so it
  // still overrides and sets the difficulty to 0.
  EXPECT_EQ(level.difficulty, GetParam().debug == 0 ? 11 : GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Values, DifficultyDebugTest,
                         ::testing::Values(DebugCase{3.9f, 3}, DebugCase{-2.5f, -2},
                                           DebugCase{0.4f, 0}, DebugCase{-20, -20},
                                           DebugCase{0, 7}),
                         [](const auto& info) { return CaseName("debug", info.param.debug); });

TEST_F(LevelStateTest, AFreshInstallStartsAtLevelOne) {
  LevelManager& level = Start();
  // Starting writes the first level to the store too, and does not just assume it in memory.
  EXPECT_EQ(tw.store().GetInt("levelCount"), 1);
  EXPECT_EQ(level.currentLevel, 1);
  EXPECT_EQ(level.GetLevel(), 1);
}

TEST_F(LevelStateTest, AStoredLevelIsRead) {
  tw.store().SetInt("levelCount", 12);
  EXPECT_EQ(Start().currentLevel, 12);
}

TEST_F(LevelStateTest, LevelPassedStoresTheNextLevelAndKeepsTheCurrentOne) {
  tw.store().SetInt("levelCount", 4);
  LevelManager& level = Start();
  level.LevelPassed();
  EXPECT_EQ(tw.store().GetInt("levelCount"), 5);
  // The running level keeps its number, so what is on screen still belongs to the level just
  // played. The stored 5 takes effect with the next load.
  EXPECT_EQ(level.currentLevel, 4);
  tw->LoadSceneNow(0);
  EXPECT_EQ(LevelManager::Instance().currentLevel, 5);
}

TEST_F(LevelStateTest, LevelPassedAtTheLargestLevelStaysThere) {
  // Adding one here would overflow a signed int, so the stored level has to stay as it is.
  tw.store().SetInt("levelCount", INT_MAX);
  Start().LevelPassed();
  EXPECT_EQ(tw.store().GetInt("levelCount"), INT_MAX);
}

TEST_F(LevelStateTest, LoadDebugLevelStoresTheLevelSetByHandAndReloads) {
  LevelManager& level = Start();
  level.currentLevel = 9;
  level.LoadDebugLevel();
  EXPECT_EQ(tw.store().GetInt("levelCount"), 9);
  tw.Step();
  EXPECT_EQ(tw.TraceOf("scene_load").size(), 1u);
  // The reload replaced the manager, so the old reference must not be used and the instance is
  // looked up anew.
  EXPECT_EQ(LevelManager::Instance().currentLevel, 9);
}

// Every count of its range comes up, and nothing outside it: a range one short at either end
// fails.
TEST_F(LevelStateTest, ANewLayoutDrawsEveryCountOfItsRanges) {
  std::set<int> gates, diamonds, barTables;
  // With even draws, the chance that one of the ten gate counts is still absent after 200 loads is
  // about 10 * 0.9^200, below 1e-8, so a failure here points to the range and not to bad luck.
  for (int attempt = 0; attempt < 200; ++attempt) {
    const LevelManager& level = Start();
    gates.insert(level.noOfGates);
    diamonds.insert(level.noOfDiamonds);
    barTables.insert(level.noOfBarTables);
  }
  EXPECT_EQ(gates, (std::set<int>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  EXPECT_EQ(diamonds, (std::set<int>{2, 3, 4, 5}));
  EXPECT_EQ(barTables, (std::set<int>{0, 1, 2}));
}

TEST_F(LevelStateTest, ASecondLevelManagerDestroysItsObjectButStillStarts) {
  LevelManager& live = Start();
  tw.store().SetInt("levelCount", 3);
  GameObject& second = tw->CreateObject("Another LevelManager");
  const Ref<GameObject> secondHandle = second;
  LevelManager& duplicate = second.AddComponent<LevelManager>();
  // The duplicate reads the stored level while being created, although its object is already on
  // the way out. The reference is good until the step below.
  EXPECT_EQ(duplicate.currentLevel, 3);
  // Destruction completes in this step, so the handle is checked after it and the duplicate
  // reference is not touched again.
  tw.Step();
  EXPECT_FALSE(secondHandle);  // destroyed, and gone at the end of the frame
  EXPECT_EQ(&LevelManager::Instance(), &live);
}

TEST_F(LevelStateTest, TheLevelEndTriggerAnswersThePlayerOnly) {
  LevelManager& level = Start();
  level.state = LevelState::Playing;
  GameObject& end = tw->CreateObject("Level End");
  end.SetTag("LevelEnd");
  end.AddComponent<BoxCollider>().isTrigger = true;
  end.AddComponent<LevelEnd>();
  GameObject& plate = tw->CreateObject("Plate");
  BoxCollider& plateCollider = plate.AddComponent<BoxCollider>();
  GameObject& runner = tw->CreateObject("Runner");
  runner.SetTag("Player");
  BoxCollider& runnerCollider = runner.AddComponent<BoxCollider>();

  // Contacts are sent directly, so no physics step or overlap is needed. The plate has no tag and
  // must be ignored.
  tw->SendTriggerContact(end, plateCollider);
  EXPECT_EQ(level.state(), LevelState::Playing);
  tw->SendTriggerContact(end, runnerCollider);
  EXPECT_EQ(level.state(), LevelState::LevelEnd);
  // The level is already in LevelEnd, so the repeated request is refused and the win is not raised
  // a second time.
  tw->SendTriggerContact(end, runnerCollider);  // the stack manager's own request comes second
  EXPECT_EQ(watcher->heard.size(), 1u);
}

// One attempt after another, each a fresh load of the level scene.
class ReplayCycleTest : public LevelStateTest {
 protected:
  // The base constructor has already run, yet this is early enough, because the scene function
  // reads the flag when a load happens and not when it is registered.
  ReplayCycleTest() { withSpawner = true; }

  // The layout the current attempt built.
  const std::vector<ItemData>* Built() {
    // The address serves as an identity: the same pointer after a reload means that the stored
    // layout was used again and not rebuilt.
    return Settings::Instance().previousSpawnData.items.get();
  }
};

TEST_F(ReplayCycleTest, ThreeLossesReplayTheLayoutEasierThenAWinGivesANewOne) {
  LevelManager* level = &Start();
  const std::vector<ItemData>* first = Built();
  ASSERT_NE(first, nullptr);
  // A copy of the items is kept besides the pointer, since the same vector could come back with
  // its contents changed.
  const std::vector<ItemData> firstItems = *first;
  EXPECT_GE(level->noOfGates, 5);
  EXPECT_EQ(Settings::Instance().lastDifficulty, 0);
  const std::size_t builtObjects = firstItems.size() + 1;  // and the level end
  EXPECT_EQ(tw->FindObject("Object Holder")->transform().childCount(),
            static_cast<int>(builtObjects));

  for (int loss = 1; loss <= 3; ++loss) {
    // A fresh load begins in Intro, so the attempt is put into play as a touch would do, before it
    // is lost.
    level->state = LevelState::Playing;
    level->LoseGame();
    ASSERT_TRUE(Settings::Instance().shouldLoadPreviousSetup);
    tw.ClearCaptures();
    level = &Start();
    // Each loss in a row lowers the difficulty by 5, giving -5, -10 and -15. Settings must carry
    // the value across loads, because the level manager is new each time.
    EXPECT_EQ(level->difficulty, -5 * loss) << "after loss " << loss;
    EXPECT_EQ(Settings::Instance().lastDifficulty, -5 * loss) << "after loss " << loss;
    EXPECT_EQ(Built(), first) << "the very layout comes back after loss " << loss;
    EXPECT_EQ(*Built(), firstItems) << "after loss " << loss;
    EXPECT_EQ(level->noOfGates, 0) << "a replay draws no counts";
    EXPECT_EQ(level->currentLevel, 1);
    EXPECT_EQ(tw->FindObject("Object Holder")->transform().childCount(),
              static_cast<int>(builtObjects));
  }

  level->state = LevelState::Playing;
  level->EnterLevelEnd();
  // Winning clears the replay flag, so the next load draws a new layout and the difficulty returns
  // to 0.
  EXPECT_FALSE(Settings::Instance().shouldLoadPreviousSetup);
  level->LevelPassed();
  level = &Start();
  EXPECT_EQ(level->currentLevel, 2);
  EXPECT_GE(level->noOfGates, 5) << "new counts are drawn";
  EXPECT_NE(Built(), first);
  EXPECT_EQ(level->difficulty, 0);
  EXPECT_EQ(Settings::Instance().lastDifficulty, 0);
}

TEST_F(ReplayCycleTest, TheDifficultyStopsAtItsFloor) {
  Start();
  Settings::Instance().lastDifficulty = -33;
  // Five less than -33 would be -38, which is cut off at -35. The second loss starts on the floor
  // and shows that it holds there.
  LevelManager::Instance().LoseGame();
  EXPECT_EQ(Start().difficulty, -35);
  LevelManager::Instance().LoseGame();
  EXPECT_EQ(Start().difficulty, -35);
}

TEST_F(ReplayCycleTest, AReplayLogsTheSameObjectCount) {
  // Loaded without Start, because Start clears the captures and would throw away the log line this
  // test looks for.
  tw->LoadSceneNow(0);
  tw.Step();
  // The logged count is the number of stored items, so the level end object is not part of it.
  const std::size_t size = Built()->size();
  const std::string line = "Level spawn complete! (Object count: " + std::to_string(size) + ")";
  EXPECT_NE(std::find(tw.logLines().begin(), tw.logLines().end(), line), tw.logLines().end());
  LevelManager::Instance().LoseGame();
  tw.ClearCaptures();
  tw->LoadSceneNow(0);
  // The first load may log other lines, so the message is searched for there. On the replay the
  // whole log must equal this one line, and it has to come out during the load itself, as no step
  // follows.
  EXPECT_EQ(tw.logLines(), std::vector<std::string>{line}) << "no generation on a replay";
}

}  // namespace
}  // namespace sr
