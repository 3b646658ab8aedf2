#include <gtest/gtest.h>

#include <string>

#include "app/autoplayer.h"
#include "content/game/game_content.h"
#include "platform/testing/case_name.h"
#include "platform/testing/shared_ui_assets.h"
#include "platform/testing/test_world.h"
#include "platform/ui/ui_system.h"

namespace sr {
namespace {

constexpr int kFrameLimit = 60 * 60 * 2;  // an attempt that takes longer has stalled
constexpr int kSeedsPerScene = 5;

// The first attempt at a generated level, played by the built-in player in the headless test
// world as a run of the game plays it: the title, the level's scene, the set-off, the track.
// Nothing here looks at the picture, so nothing is drawn.
bool WinsTheFirstAttempt(int level, std::uint64_t seed, AutoplayStyle style) {
  TestWorld tw(seed);
  tw->RemoveSystem(tw.renderer());
  // The player's presses come in before the interface reads the pointer, as in a run.
  Autoplayer player(tw.world(), style, seed);
  tw->AddInputSource(player);
  UiSystem ui{tw.world(), testing::SharedUiAssets()};
  tw.store().SetInt("levelCount", level);
  GameContent content;
  std::string error;
  EXPECT_TRUE(content.Load({}, tw->log(), error)) << error;
  tw->scenes().SetBuildList(content.BuildList());
  tw->LoadSceneNow(0);
  for (int frame = 0; frame < kFrameLimit && player.attempts() == 0; ++frame) tw.Step();
  tw->RemoveInputSource(player);
  EXPECT_EQ(player.attempts(), 1) << "level " << level << ", seed " << seed << " stalled";
  return player.wins() == 1;
}

// Twenty generated levels, five in each of the scenes of levels 1, 3, 5 and 7, each from a
// seed of its own so that no two share a layout, whichever runner the level number gives.
struct SceneSeeds {
  int level;
  std::uint64_t firstSeed;
};
constexpr SceneSeeds kScenes[] = {{1, 1}, {3, 6}, {5, 11}, {7, 16}};

class GeneratedLevels : public ::testing::TestWithParam<SceneSeeds> {};

// A runner that sets off and then holds still goes through every gate that reaches the middle
// of the track, and past every gift: with the gates choosing for it, it loses.
TEST_P(GeneratedLevels, ARunnerThatNeverSteersLosesMostAndACarefulPlayerWinsEvery) {
  const auto [level, firstSeed] = GetParam();
  int stillLosses = 0;
  for (std::uint64_t seed = firstSeed; seed < firstSeed + kSeedsPerScene; ++seed) {
    stillLosses += !WinsTheFirstAttempt(level, seed, AutoplayStyle::Still);
    EXPECT_TRUE(WinsTheFirstAttempt(level, seed, AutoplayStyle::Careful))
        << "level " << level << ", seed " << seed;
  }
  // At least half of the twenty, and no scene where steering does not matter.
  EXPECT_GE(2 * stillLosses, kSeedsPerScene + 1) << stillLosses << " of " << kSeedsPerScene;
}

INSTANTIATE_TEST_SUITE_P(Scenes, GeneratedLevels, ::testing::ValuesIn(kScenes),
                         [](const ::testing::TestParamInfo<SceneSeeds>& info) {
                           return CaseName("level", info.param.level);
                         });

}  // namespace
}  // namespace sr
