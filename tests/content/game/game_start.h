#pragma once

#include <gtest/gtest.h>

#include <string>

#include "content/game/game_content.h"
#include "game/flow/settings.h"
#include "platform/testing/test_world.h"

namespace sr::testing {

// The game as it runs: the start-up scene, then the stored level's scene, title skipped.
inline void StartTheGame(GameContent& content, TestWorld& tw) {
  std::string error;
  ASSERT_TRUE(content.Load({}, tw->log(), error)) << error;
  tw->scenes().SetBuildList(content.BuildList());
  tw->LoadSceneNow(0);
  Settings::Instance().didShowMainMenu = true;
  tw.Step(2);
}

}  // namespace sr::testing
