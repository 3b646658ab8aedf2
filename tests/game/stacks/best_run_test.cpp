#include "game/stacks/best_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/gate.h"
#include "game/stacks/stack_manager.h"
#include "platform/testing/case_name.h"
#include "platform/testing/test_world.h"

namespace sr {
namespace {

struct HandsCase {
  std::string name;
  HandCounts start;
  int change;  // plates given above 0, taken below
  HandCounts after;
  friend std::ostream& operator<<(std::ostream& out, const HandsCase& c) { return out << c.name; }
};

class HandRulesTest : public ::testing::TestWithParam<HandsCase> {};

TEST_P(HandRulesTest, GiftsFillTheLowerHandAndLossesEmptyTheFuller) {
  const HandsCase& c = GetParam();
  const HandCounts after = c.change > 0 ? Gain(c.start, c.change) : Loss(c.start, -c.change);
  EXPECT_EQ(after.right, c.after.right) << c.name;
  EXPECT_EQ(after.left, c.after.left) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HandRulesTest,
    ::testing::Values(HandsCase{"level hands share a gift", {3, 3}, 4, {5, 5}},
                      HandsCase{"an odd gift leaves the right hand ahead", {3, 3}, 3, {5, 4}},
                      HandsCase{"the lower hand catches up first", {5, 3}, 3, {6, 5}},
                      HandsCase{"a small gift all to the lower hand", {2, 9}, 4, {6, 9}},
                      HandsCase{"full hands take no more", {kMostPlatesInHand, 480}, 60,
                                {kMostPlatesInHand, kMostPlatesInHand}},
                      HandsCase{"a tie loses from the right", {4, 4}, -3, {1, 4}},
                      HandsCase{"the fuller hand loses", {2, 6}, -4, {2, 2}},
                      HandsCase{"a loss stops at an empty hand", {5, 3}, -9, {0, 3}}),
    PrintedCaseName());

// Rows of real gates, met from ten plates in each hand.
class BestPlatesTest : public ::testing::Test {
 protected:
  const Gate* Make(Gate::Type type, float modifier) {
    Gate& gate = tw->CreateObject("Gate").AddComponent<Gate>();
    gate.type = type;
    gate.modifier = modifier;
    return &gate;
  }
  const Gate* Adder(float modifier) { return Make(Gate::Type::Adder, modifier); }
  static TrackRow Row(std::vector<const Gate*> gates, bool passable = true) {
    return {std::move(gates), 0, passable};
  }
  static TrackRow Bar(int change, bool passable = false) { return {{}, change, passable}; }

  const HandCounts start{10, 10};
  TestWorld tw;
};

TEST_F(BestPlatesTest, TakesTheBetterGateOfEachRowAndPassesTheTakers) {
  const std::vector<TrackRow> rows = {
      Row({Adder(9), Adder(4)}),    // 29
      Bar(-2),                      // 27
      Row({Adder(-21), Adder(5)}),  // 32
      Row({Adder(-15)}),            // passed
      Row({Adder(6), Adder(3)}),    // 38
  };
  EXPECT_EQ(BestPlates(start, rows), 38);
}

TEST_F(BestPlatesTest, ARowThatCannotBePassedCostsItsLeastLoss) {
  EXPECT_EQ(BestPlates(start, {Row({Adder(-9), Adder(-6)}, false)}), 14);
  EXPECT_EQ(BestPlates(start, {Row({Adder(-9), Adder(-6)}, true)}), 20);
}

TEST_F(BestPlatesTest, ABarTableTakesUnlessItCanBePassedAndAGivingOneGivesNothing) {
  EXPECT_EQ(BestPlates(start, {Bar(-4)}), 16);
  EXPECT_EQ(BestPlates(start, {Bar(-4, true)}), 20);
  EXPECT_EQ(BestPlates(start, {Bar(3)}), 20);
}

TEST_F(BestPlatesTest, AWayThatEmptiesBothHandsEndsThere) {
  // The fuller hand loses as far as it holds: 21 taken from ten and ten leaves ten.
  EXPECT_EQ(BestPlates(start, {Row({Adder(-21)}, false), Row({Adder(21)})}), 31);
  // From one and one, a forced loss of one and a bar table of two empty both hands.
  const HandCounts few{1, 1};
  EXPECT_EQ(BestPlates(few, {Row({Adder(-1)}, false), Bar(-2), Row({Adder(21)})}), 0);
  EXPECT_EQ(BestPlates(few, {Row({Adder(-1), Adder(3)}, false), Bar(-2), Row({Adder(21)})}), 24);
}

TEST_F(BestPlatesTest, GatesReadTheLowerHandAndGiveAtMostTheirLimit) {
  const Gate* doubler = Make(Gate::Type::Multiplier, 2);
  EXPECT_EQ(BestPlates({12, 8}, {Row({doubler})}), 28) << "twice the lower hand's 8";
  EXPECT_EQ(BestPlates(start, {Row({Make(Gate::Type::Multiplier, 50)})}),
            20 + kMostPlatesAGateGives);
}

TEST_F(BestPlatesTest, NoRowsKeepTheStart) {
  EXPECT_EQ(BestPlates(start, {}), 20);
}

}  // namespace
}  // namespace sr
