/*
 * Runs a level through its states and checks the sentences LevelNews speaks. The scene is loaded
 * twice while one LevelNews lives on, so it has to notice the new LevelManager of the second
 * attempt. LevelEnd adds no sentence of its own.
 */
#include "game/ui/level_news.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/game_settings.h"
#include "game/flow/level_manager.h"
#include "game/flow/settings.h"
#include "platform/testing/test_world.h"

namespace sr {
namespace {

// A level scene as far as its state goes, with the news read out into `heard`.
class LevelNewsTest : public ::testing::Test {
 protected:
  LevelNewsTest() {
    tw.store().SetInt("levelCount", 3);
    tw->scenes().SetBuildList({[this](World& world) {
      world.CreateObject("Settings").AddComponent<Settings>()._settings = &tuning;
      world.CreateObject("LevelManager").AddComponent<LevelManager>();
    }});
  }

  // Loading scene 0 rebuilds it and the step gives it its first frame. The returned manager
  // belongs to that load, so a pointer to it must be fetched again after the next call.
  LevelManager& Attempt() {
    tw->LoadSceneNow(0);
    tw.Step();
    return LevelManager::Instance();
  }

  GameSettings tuning;
  TestWorld tw;
  std::vector<std::string> heard;
  // Declared last because it is built from tw and its callback writes to heard.
  LevelNews news{tw.world(), [this](const std::string& sentence) { heard.push_back(sentence); }};
};

TEST_F(LevelNewsTest, EachAttemptIsToldOnceAsItStartsAndAsItEnds) {
  LevelManager* level = &Attempt();
  tw.Step(3);
  EXPECT_TRUE(heard.empty()) << "the level waits for its first touch";
  level->SetState(LevelState::Playing);
  tw.Step(3);
  level->SetState(LevelState::Lost);
  tw.Step(3);

  level = &Attempt();  // the retry builds the scene again
  level->SetState(LevelState::Playing);
  tw.Step();
  level->SetState(LevelState::LevelEnd);
  tw.Step();
  level->SetState(LevelState::Won);
  tw.Step(3);
  EXPECT_EQ(heard, (std::vector<std::string>{"Level 3 started", "Level 3 lost", "Level 3 started",
                                             "Level 3 won"}));
}

}  // namespace
}  // namespace sr
