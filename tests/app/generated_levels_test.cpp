#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// What the first attempt at a level came to, and on a win what its reward said.
struct Attempt {
  bool won = false;
  int plates = 0;
  int best = 0;
  int stars = 0;
};

// The whole number after `"name":` in a trace line.
int Field(const std::string& line, const std::string& name) {
  const std::size_t at = line.find("\"" + name + "\":");
  return at == std::string::npos ? -1 : std::stoi(line.substr(at + name.size() + 3));
}

// The first attempt at a generated level, played by the built-in player in the headless test
// world as a run of the game plays it: the title, the level's scene, the set-off, the track.
// Nothing here looks at the picture, so nothing is drawn.
Attempt FirstAttempt(int level, std::uint64_t seed, AutoplayStyle style) {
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
  Attempt attempt;
  attempt.won = player.wins() == 1;
  const std::vector<std::string> rewards = tw.TraceOf("reward");
  EXPECT_EQ(rewards.size(), attempt.won ? 1u : 0u) << "level " << level << ", seed " << seed;
  if (!rewards.empty()) {
    attempt.plates = Field(rewards[0], "plates");
    attempt.best = Field(rewards[0], "best");
    attempt.stars = Field(rewards[0], "stars");
  }
  return attempt;
}

bool WinsTheFirstAttempt(int level, std::uint64_t seed, AutoplayStyle style) {
  return FirstAttempt(level, seed, style).won;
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

// Levels 1 to 20, each from its own seed, at the first attempt: no way of playing ever keeps
// more than the best the level's track allowed, and three stars come to a careful player on
// most levels (three in four at least), to one who lapses on at most half, and to one who
// never steers on at most a quarter.
struct StarsCase {
  AutoplayStyle style;
  const char* name;
  int mostThreeStarQuarters;   // of the twenty, in quarters
  int leastThreeStarQuarters;
};
void PrintTo(const StarsCase& c, std::ostream* out) { *out << c.name; }

class GeneratedLevelStars : public ::testing::TestWithParam<StarsCase> {};

TEST_P(GeneratedLevelStars, NoPlayKeepsMoreThanTheBestAndCarefulPlayEarnsTheMostStars) {
  const StarsCase& c = GetParam();
  constexpr int kLevels = 20;
  int threeStars = 0;
  for (int level = 1; level <= kLevels; ++level) {
    const Attempt a = FirstAttempt(level, static_cast<std::uint64_t>(level), c.style);
    if (!a.won) continue;
    EXPECT_LE(a.plates, a.best) << "level " << level;
    threeStars += a.stars == 3;
  }
  EXPECT_LE(4 * threeStars, c.mostThreeStarQuarters * kLevels) << threeStars << " three-star wins";
  EXPECT_GE(4 * threeStars, c.leastThreeStarQuarters * kLevels) << threeStars << " three-star wins";
}

INSTANTIATE_TEST_SUITE_P(Styles, GeneratedLevelStars,
                         ::testing::Values(StarsCase{AutoplayStyle::Careful, "careful", 4, 3},
                                           StarsCase{AutoplayStyle::Careless, "careless", 2, 0},
                                           StarsCase{AutoplayStyle::Still, "still", 1, 0}),
                         [](const ::testing::TestParamInfo<StarsCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace sr
