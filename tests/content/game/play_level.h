#pragma once

#include <gtest/gtest.h>

#include <string>

#include "content/game/game_content.h"
#include "platform/testing/test_world.h"

namespace sr {

// The game as a run builds it: the start-up scene, then level `level` in level scene `scene`,
// `frames` frames in.
inline void PlayLevel(GameContent& content, TestWorld& tw, int level, int scene, int frames) {
  std::string error;
  ASSERT_TRUE(content.Load({}, tw->log(), error)) << error;
  tw.store().SetInt("levelCount", level);
  tw->scenes().SetBuildList(content.BuildList());
  tw->LoadSceneNow(0);
  tw.Step();
  tw->LoadSceneNow(scene);
  tw.Step(frames);
}

}  // namespace sr
