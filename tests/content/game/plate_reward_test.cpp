/*
 * Wins and loses small hand-written levels and checks what the plates pay: the reward record in
 * the trace, the stored wallet, the stars and the counting panel. Start writes a layout to a
 * scratch file, loads it and runs the first scene; WinWith then sets the number of plates held and
 * enters the level's end. Coins and steering go into the store before Start, so the game finds
 * them as it builds. The best a layout allows does not depend on the number kept, and the stars
 * compare the two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "content/game/game_content.h"
#include "content/ui/ui_parts.h"
#include "game/flow/level_manager.h"
#include "game/flow/settings.h"
#include "game/flow/wallet.h"
#include "game/runner/character_movement.h"
#include "game/stacks/best_run.h"
#include "game/stacks/stack_controller.h"
#include "game/stacks/stack_manager.h"
#include "platform/testing/case_name.h"
#include "platform/testing/shared_ui_assets.h"
#include "platform/testing/test_world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "platform/testing/scratch_folder.h"

namespace sr {
namespace {

// Three rows and a bar table whose best is plain from ten plates a hand: both gifts of the
// first pair (+9 and, five on, +4), -2 at the bar, +5 beside the -21 of the second, +6: 42.
constexpr int kBest = 42;
// The best counts the modifier, not the value, where the two differ: the second piece adds 4 and
// the fifth adds 5. From 20 plates the running total is 29, 33, 31, 36, 42.
constexpr const char* kLayout = R"([
  {"pos": [4.13, 0, 10], "rotation": 0, "objectIndex": 0, "value": 9, "modifier": 9, "modifierType": "Adder"},
  {"pos": [-4.13, 0, 15], "rotation": 180, "objectIndex": 0, "value": 9, "modifier": 4, "modifierType": "Adder"},
  {"pos": [0, 0, 20], "rotation": 0, "objectIndex": 2, "value": -2, "modifier": -2, "modifierType": "Adder"},
  {"pos": [4.13, 0, 40], "rotation": 0, "objectIndex": 0, "value": -21, "modifier": -21, "modifierType": "Adder"},
  {"pos": [-4.13, 0, 47], "rotation": 180, "objectIndex": 0, "value": -21, "modifier": 5, "modifierType": "Adder"},
  {"pos": [4.13, 0, 60], "rotation": 0, "objectIndex": 0, "value": 6, "modifier": 6, "modifierType": "Adder"}
])";

// The first level, built from the layout above, title skipped.
class PlateRewardTest : public ::testing::Test {
 protected:
  void Start(const char* layout = kLayout) {
    const std::string path = folder.File("layout.json");
    // The temporary stream closes at the end of this statement, so the whole layout is written out
    // before LoadLayout reads it.
    std::ofstream(path) << layout;
    std::string error;
    ASSERT_TRUE(content.Load({}, tw->log(), error)) << error;
    ASSERT_TRUE(content.LoadLayout(path, error)) << error;
    tw->scenes().SetBuildList(content.BuildList());
    tw->LoadSceneNow(0);
    Settings::Instance().didShowMainMenu = true;
    tw.Step(2);
    rules = tw->FindObjectOfType<StackManager>();
    ASSERT_NE(rules, nullptr);
  }
  // Crosses the finish carrying `plates`.
  void WinWith(int plates) {
    StackController& right = *rules->rightStack;
    StackController& left = *rules->leftStack;
    const int held = static_cast<int>(right.plates.size() + left.plates.size());
    if (plates > held) left.StackInstant(plates - held, false);
    // Takes from the right hand first and the rest from the left: from 10 and 10 down to 1, the
    // right loses 10 and the left 9. When plates were added above, the difference is negative,
    // fromRight equals it and neither pop runs: going from 20 to 30 gives -10 for both.
    const int fromRight = std::min(held - plates, static_cast<int>(right.plates.size()));
    if (fromRight > 0) right.PopGateInstant(fromRight);
    if (held - plates > fromRight) left.PopGateInstant(held - plates - fromRight);
    LevelManager& level = LevelManager::Instance();
    level.state = LevelState::Playing;
    level.EnterLevelEnd();
  }
  std::string Shown(const char* name) {
    GameObject* object = tw->FindObject(name);
    const Text* text = object ? object->GetComponentInChildren<Text>() : nullptr;
    return text ? text->text : "(none)";
  }
  // Reads the store anew on each call, so it gives what was saved and not what a label shows.
  int Coins() { return Wallet(tw.store(), tw->log()).coins(); }

  // Members are destroyed in reverse order: the interface goes before the world it was built on,
  // and the world before the content whose build list it was given.
  ScratchFolder folder{"reward"};
  GameContent content;
  TestWorld tw;
  UiSystem ui{tw.world(), testing::SharedUiAssets()};
  StackManager* rules = nullptr;
};

struct StarCase {
  int kept;
  int stars;
};
void PrintTo(const StarCase& c, std::ostream* out) { *out << c.kept << " kept"; }

// PlateRewardTest is already a gtest Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class PlateRewardStars : public PlateRewardTest, public ::testing::WithParamInterface<StarCase> {};

TEST_P(PlateRewardStars, TheWinPaysEveryPlateAndRatesItAgainstTheBestOfTheLayout) {
  const StarCase c = GetParam();
  tw.store().SetInt("coins", 100);
  Start();
  WinWith(c.kept);
  const std::vector<std::string> rewards = tw.TraceOf("reward");
  ASSERT_EQ(rewards.size(), 1u);
  // Matched as one run of text, so the order of the fields in the record matters too. Each plate
  // kept pays one coin.
  const std::string fields = "\"plates\":" + std::to_string(c.kept) + ",\"coins\":" +
                             std::to_string(c.kept) + ",\"stars\":" + std::to_string(c.stars) +
                             ",\"best\":" + std::to_string(kBest);
  EXPECT_NE(rewards[0].find(fields), std::string::npos) << rewards[0];
  EXPECT_EQ(Coins(), 100 + c.kept);
}

// Three stars from nine tenths of the best (37.8 plates), two from six tenths (25.2).
INSTANTIATE_TEST_SUITE_P(Edges, PlateRewardStars,
                         ::testing::Values(StarCase{kBest, 3}, StarCase{38, 3}, StarCase{37, 2},
                                           StarCase{26, 2}, StarCase{25, 1}, StarCase{1, 1},
                                           StarCase{kBest + 6, 3}),
                         PrintedCaseName());

// A gift and its partner on the other side, `on` further: the rigid-body runner crosses 2.1
// of the lane for every unit of run at the steering's usual speed, 1.04 at its slowest, and
// from the first gift's touch to the last of its partner's there are 2.2 more units. The
// character runner's sideways speed builds with no limit but the lane's width: even at the
// slowest steering it crosses 2.7 a unit.
struct PairCase {
  std::string name;
  float on;
  float steering;  // the stored response scale
  int best;
  bool course = false;  // an obstacle far on: the character runner's level
  friend std::ostream& operator<<(std::ostream& out, const PairCase& c) { return out << c.name; }
};

class PlateRewardPair : public PlateRewardTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PlateRewardPair, TheBestTakesBothGiftsOfAPairWhereTheRunnerCanCrossBetween) {
  const PairCase& c = GetParam();
  tw.store().SetFloat("incrementSpeed", c.steering);
  // The array is left open so that the course case can append its obstacle; the closing bracket is
  // added in the call to Start.
  std::string layout = R"([
  {"pos": [4.13, 0, 10], "rotation": 0, "objectIndex": 0, "value": 9, "modifier": 9, "modifierType": "Adder"},
  {"pos": [-4.13, 0, )" + std::to_string(10 + c.on) +
                       R"(], "rotation": 180, "objectIndex": 0, "value": 9, "modifier": 4, "modifierType": "Adder"})";
  if (c.course)
    layout += R"(,
  {"pos": [1.6, 0, 60], "rotation": 0, "objectIndex": 3, "value": 8})";
  Start((layout + "]").c_str());
  // Fatal, because the best depends on which runner the level uses, and with the other one the
  // expected number would mean nothing.
  ASSERT_EQ(tw->FindObjectOfType<CharacterMovement>() != nullptr, c.course);
  // Twenty is what the two hands start with, so no plate is added or taken; only the best is
  // looked at.
  WinWith(20);
  const std::vector<std::string> rewards = tw.TraceOf("reward");
  ASSERT_EQ(rewards.size(), 1u);
  EXPECT_NE(rewards[0].find("\"best\":" + std::to_string(c.best)), std::string::npos) << rewards[0];
}

// 33 is 20 + 9 + 4, and 29 is 20 + 9, the larger gift alone. By the figures above, 2.2 units of
// run cross 4.6 of the lane at the usual steering, 2.3 at the slowest and 5.9 for the character
// runner. A partner 1.25 further on gives 3.45 units, which cross 3.6 at the slowest, and that is
// enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlateRewardPair,
    ::testing::Values(PairCase{"side by side at the usual steering", 0, 1, 33},
                      PairCase{"side by side at the slowest", 0, 0.5f, 29},
                      PairCase{"one and a quarter on at the slowest", 1.25f, 0.5f, 33},
                      PairCase{"side by side for the character runner at the slowest", 0, 0.5f,
                               33, true}),
    PrintedCaseName());

// A gate that takes, reaching 1.2 past the centre line: a runner gets past it on the far side
// of the lane (out to 2.9) when it fits there.
TEST_F(PlateRewardTest, ATakerIsPassedBesideOnlyWhereTheRunnerFits) {
  Start(R"([
  {"pos": [4.13, 0, 10], "rotation": 0, "objectIndex": 0, "value": -9, "modifier": -9, "modifierType": "Adder"}
])");
  auto best = [this](float halfWidth) {
    // The gate's edge is at -1.2 and the runner's centre stops at -2.9, which leaves 1.7 for half
    // its width: 1.65 fits, while 1.75 touches the gate and loses 9, so 20 becomes 11.
    const RunnerReach reach{2.9f, halfWidth, 0.5f, 2};
    return BestPlates({10, 10}, 0, 0, ReadTrackPieces(tw.world(), reach), reach);
  };
  EXPECT_EQ(best(0.6f), 20);
  EXPECT_EQ(best(1.65f), 20);
  EXPECT_EQ(best(1.75f), 11) << "too wide to get past: the loss";
}

TEST_F(PlateRewardTest, TheWinAnnouncedTwicePaysOnce) {
  Start();
  WinWith(30);
  // WinWith has already brought the win about once; a second payment would make 60 coins.
  LevelManager::Instance().WinGame();
  tw.Step();
  EXPECT_EQ(tw.TraceOf("reward").size(), 1u);
  EXPECT_EQ(Coins(), 30);
}

TEST_F(PlateRewardTest, ALossPaysNothing) {
  Start();
  LevelManager& level = LevelManager::Instance();
  level.state = LevelState::Playing;
  level.LoseGame();
  tw.StepSeconds(3);
  EXPECT_TRUE(tw.TraceOf("reward").empty());
  EXPECT_EQ(Coins(), 0);
}

TEST_F(PlateRewardTest, ThePanelCountsThePlatesIntoCoinsAndTheCounterFollowsAtTheEnd) {
  tw.store().SetInt("coins", 250);
  Start();
  EXPECT_EQ(Shown("Coin Counter"), "250");
  WinWith(30);
  // Late enough for the panel to be open, early enough that the count has not moved.
  tw.StepSeconds(2.8 + 0.3);
  ASSERT_TRUE(tw->FindObject("LevelCompletePanel")->activeInHierarchy());
  EXPECT_EQ(Shown("Plates"), "30");
  EXPECT_EQ(Shown("Coins"), "+0");
  EXPECT_EQ(Shown("Total"), "250");

  tw.StepSeconds(1);  // into the count
  // Drops the plus sign. How far the count has got is not pinned down; instead the plates left and
  // the coins shown must add up to 30, and the total must be 250 plus those coins.
  const int counted = std::stoi(Shown("Coins").substr(1));
  EXPECT_GT(counted, 0);
  EXPECT_LT(counted, 30);
  EXPECT_EQ(Shown("Plates"), std::to_string(30 - counted));
  EXPECT_EQ(Shown("Total"), std::to_string(250 + counted));
  EXPECT_EQ(Shown("Coin Counter"), "250") << "the counter waits for the count";

  tw.StepSeconds(1);
  EXPECT_EQ(Shown("Plates"), "0");
  EXPECT_EQ(Shown("Coins"), "+30");
  EXPECT_EQ(Shown("Total"), "280");
  EXPECT_EQ(Shown("Coin Counter"), "280");
  EXPECT_EQ(Shown("Feedback"), "Great!") << "30 of 42 is two stars";
  int lit = 0;
  for (Transform* star : tw->FindObject("Ribbon")->transform().children())
    if (const Image* picture = star->gameObject().GetComponent<Image>();
        picture && star->gameObject().name() == "Star" && picture->color == ui_palette::kGold)
      ++lit;
  EXPECT_EQ(lit, 2);
}

TEST_F(PlateRewardTest, TheCoinsOfAWinAreThereInTheNextLevel) {
  Start();
  WinWith(31);
  tw.StepSeconds(2.8 + 2.5);
  LevelManager::Instance().LevelPassed();
  tw->LoadSceneNow(1);
  tw.Step(2);
  EXPECT_EQ(Shown("Coin Counter"), "31");
  WinWith(12);
  EXPECT_EQ(Coins(), 43);
}

TEST_F(PlateRewardTest, AHostileStoredWalletWarnsOnceAndTheWinStartsItAgain) {
  tw.store().SetString("coins", "a great many");
  Start();
  EXPECT_EQ(Shown("Coin Counter"), "0");
  WinWith(20);
  tw.StepSeconds(2.8 + 2.5);
  // Read only after the win has stored a number: Coins makes a Wallet on the same log, and reading
  // the bad text from here could add a warning of its own.
  EXPECT_EQ(Coins(), 20);
  int warnings = 0;
  for (const std::string& line : tw.logLines())
    if (line.find("stored coins") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace sr
