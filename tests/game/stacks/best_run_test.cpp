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

// Gates as the track's templates stand them, where a runner's middle touches them: one that
// gives plates from 1.7 off the centre line out, one that takes them from 1.8 past it, over
// 2.2 of run around where it stands; and a bar table across the whole track.
enum Side { kLeft = -1, kRight = 1 };
constexpr float kTouchDepth = 1.1f;

TrackPiece Across(float z, float from, float to) {
  return {z - kTouchDepth, z + kTouchDepth, from, to};
}

class BestPlatesTest : public ::testing::Test {
 protected:
  TrackPiece Make(float z, Side side, Gate::Type type, float modifier) {
    Gate& gate = tw->CreateObject("Gate").AddComponent<Gate>();
    gate.type = type;
    gate.modifier = modifier;
    const float inner = gate.ShowsPositive() ? 1.7f : -1.8f;
    TrackPiece piece = side == kRight ? Across(z, inner, 7.6f) : Across(z, -7.6f, -inner);
    piece.gate = &gate;
    return piece;
  }
  TrackPiece Adder(float z, Side side, float modifier) {
    return Make(z, side, Gate::Type::Adder, modifier);
  }
  static TrackPiece Bar(float z, int change) {
    TrackPiece piece = Across(z, -7.6f, 7.6f);
    piece.barChange = change;
    return piece;
  }
  // Setting off from the middle of the lane at the start of the track.
  int Best(const std::vector<TrackPiece>& pieces, float sideways = 1, HandCounts hands = {10, 10}) {
    return BestPlates(hands, 0, 0, pieces, {2.9f, 0, 0, sideways});
  }

  TestWorld tw;
};

struct PairCase {
  std::string name;
  float partnerOn;  // how far the partner stands beyond the first gate
  float sideways;   // the runner's reach across per unit of run
  int best;
  friend std::ostream& operator<<(std::ostream& out, const PairCase& c) { return out << c.name; }
};

class PairOfGifts : public BestPlatesTest, public ::testing::WithParamInterface<PairCase> {};

// From touching the first gift at the front of its reach to the back of the partner's, the
// runner must cross 3.4 of the lane: both count only where it can.
TEST_P(PairOfGifts, BothCountWhereTheRunnerCrossesInTime) {
  const PairCase& c = GetParam();
  EXPECT_EQ(Best({Adder(10, kRight, 9), Adder(10 + c.partnerOn, kLeft, 4)}, c.sideways), c.best);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PairOfGifts,
    ::testing::Values(PairCase{"far enough on at a unit across", 1.25f, 1, 33},
                      PairCase{"too close at a unit across", 1.15f, 1, 29},
                      PairCase{"far enough on at half a unit", 4.65f, 0.5f, 33},
                      PairCase{"too close at half a unit", 4.55f, 0.5f, 29},
                      PairCase{"side by side for a quick runner", 0, 1.6f, 33},
                      PairCase{"side by side for a slow one", 0, 1.5f, 29}),
    PrintedCaseName());

TEST_F(BestPlatesTest, AGiftCountsOnlyWithTimeToGetClearOfATakerAfterIt) {
  // From the front of the gift's reach, 3.5 across before the taker's begins.
  EXPECT_EQ(Best({Adder(10, kRight, 9), Adder(13.6f, kRight, -12)}), 29);
  EXPECT_EQ(Best({Adder(10, kRight, 9), Adder(13.4f, kRight, -12)}), 20) << "the gift let go";
}

TEST_F(BestPlatesTest, ATakerIsPassedWhereTheRunnerGetsBesideItInTime) {
  // From the middle at the start, 1.8 across before its reach begins at 8.9.
  EXPECT_EQ(Best({Adder(10, kRight, -9)}, 0.21f), 20);
  EXPECT_EQ(Best({Adder(10, kRight, -9)}, 0.2f), 11);
  // Takers on both sides at once cost the lesser.
  EXPECT_EQ(Best({Adder(10, kRight, -9), Adder(10, kLeft, -6)}), 14);
}

TEST_F(BestPlatesTest, ABarTableAcrossTheTrackAlwaysTakesAndAGivingOneGivesNothing) {
  EXPECT_EQ(Best({Bar(10, -4)}), 16);
  EXPECT_EQ(Best({Bar(10, 3)}), 20);
}

TEST_F(BestPlatesTest, AWayThatEmptiesBothHandsEndsThere) {
  // The fuller hand loses as far as it holds: 21 taken from ten and ten leaves ten.
  EXPECT_EQ(Best({Bar(10, -21), Adder(20, kRight, 21)}), 31);
  // From one and one, a taker on each side and a bar table empty both hands.
  const HandCounts few{1, 1};
  const std::vector<TrackPiece> forced = {Adder(10, kRight, -1), Adder(10, kLeft, -1),
                                          Bar(20, -2), Adder(30, kRight, 21)};
  EXPECT_EQ(Best(forced, 1, few), 0);
  const std::vector<TrackPiece> gift = {Adder(10, kRight, -1), Adder(10, kLeft, 3), Bar(20, -2),
                                        Adder(30, kRight, 21)};
  EXPECT_EQ(Best(gift, 1, few), 24);
}

TEST_F(BestPlatesTest, GatesReadTheLowerHandInTheOrderTheyAreTouchedAndGiveAtMostTheirLimit) {
  const TrackPiece doubler = Make(10, kRight, Gate::Type::Multiplier, 2);
  EXPECT_EQ(Best({doubler}, 1, {12, 8}), 28) << "twice the lower hand's 8";
  // Ten more first make the doubler's lower hand fifteen; after it, the ten only add.
  EXPECT_EQ(Best({Adder(5, kRight, 10), Make(20, kRight, Gate::Type::Multiplier, 2)}), 45);
  EXPECT_EQ(Best({Make(5, kRight, Gate::Type::Multiplier, 2), Adder(20, kRight, 10)}), 40);
  EXPECT_EQ(Best({Make(10, kRight, Gate::Type::Multiplier, 50)}), 20 + kMostPlatesAGateGives);
}

// A divider takes more from a fuller lower hand: more plates in each hand can end with fewer,
// so the way that lets a gift go must be followed too.
TEST_F(BestPlatesTest, AGiftThatFeedsADividerCanBeWorseThanNone) {
  const std::vector<TrackPiece> pieces = {Adder(10, kRight, 5),
                                          Make(30, kRight, Gate::Type::Divider, 100),
                                          Make(30, kLeft, Gate::Type::Divider, 100), Bar(50, -10)};
  // With the gift, ten and ten lose nine to the divider and ten at the bar; without, ten and
  // five lose four and then only the six left in the fuller hand.
  EXPECT_EQ(Best(pieces, 1, {10, 5}), 5);
}

TEST_F(BestPlatesTest, NothingOnTheTrackKeepsTheStart) {
  EXPECT_EQ(Best({}), 20);
  EXPECT_EQ(Best({Adder(-10, kRight, -9)}), 20) << "behind the start";
}

// However many gates stand side by side, the search ends, and with an answer a way can reach.
TEST_F(BestPlatesTest, AHostileCrowdOfGatesStillGetsAnAnswer) {
  std::vector<TrackPiece> pieces;
  for (int i = 0; i < 300; ++i)
    pieces.push_back(Adder(10 + 0.01f * static_cast<float>(i), i % 2 ? kRight : kLeft, i % 3 ? 2 : -1));
  const int best = Best(pieces, 5);
  EXPECT_GT(best, 20);
  EXPECT_LE(best, 20 + 2 * 300);
}

}  // namespace
}  // namespace sr
