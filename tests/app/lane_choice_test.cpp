#include "app/lane_choice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace sr {
namespace {

// Gates as the track's templates stand them: one that gives plates from 2.3 off the centre
// line to the edge, one that takes them from 1.2 past the centre line; 1.2 deep.
enum Side { kLeft = -1, kRight = 1 };

GateAhead Gate(float z, Side side, int gain) {
  const float inner = gain > 0 ? 2.3f : -1.2f;
  const float lo = side == kRight ? inner : -7;
  const float hi = side == kRight ? 7 : -inner;
  return {z - 0.6f, z + 0.6f, lo, hi, gain};
}

// The rigid-body runner: 1.2 wide, out to 2.9, a unit across for every unit of run.
RunnerOnTrack Runner(float x, float z) { return {x, z, 0.6f, 2.9f, 1.0f}; }

struct LaneCase {
  const char* name;
  std::vector<GateAhead> gates;
  float runnerX, runnerZ;
  float lo, hi;  // where the chosen lane must lie
};

void PrintTo(const LaneCase& c, std::ostream* os) { *os << c.name; }

class CarefulLaneChoice : public testing::TestWithParam<LaneCase> {};

TEST_P(CarefulLaneChoice, SteersThroughGiftsAndNeverIntoATaker) {
  const LaneCase& c = GetParam();
  const float lane = CarefulLane(c.gates, Runner(c.runnerX, c.runnerZ));
  // The lanes it weighs lie a fifth of a unit apart.
  EXPECT_GE(lane, c.lo - 1e-3f);
  EXPECT_LE(lane, c.hi + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CarefulLaneChoice,
    testing::Values(
        LaneCase{"StaysPutWithNoGates", {}, 0.5f, 0, 0.5f, 0.5f},
        LaneCase{"OutToAGiftAhead", {Gate(10, kRight, 9)}, 0, 4, 1.9f, 2.3f},
        LaneCase{"ToTheFarSideOfATakerAcrossTheMiddle", {Gate(10, kRight, -6)}, 0, 4, -2.4f, -2.1f},
        LaneCase{"NotBackForAGiftBehind", {Gate(10, kRight, 9)}, -1, 12, -1, -1},
        // A gift counts once the runner is level with its middle. From the far edge it needs
        // 4.9 units of run to reach a gift's area: with 5.4 left before the gate's middle it
        // heads out, with 4.4 it stays.
        LaneCase{"OutToAGiftJustWithinReach", {Gate(10, kRight, 9)}, -2.9f, 4.6f, 1.9f, 2.9f},
        LaneCase{"NotForAGiftJustBeyondReach", {Gate(10, kRight, 9)}, -2.9f, 5.6f, -2.9f, -2.9f},
        // From the first of a pair, five on, there is room to cross to the partner; two on,
        // only for the larger.
        LaneCase{"BothOfAPairWithRoom", {Gate(40, kRight, 6), Gate(45, kLeft, 15)}, 0, 36, 1.9f, 2.9f},
        LaneCase{"LargerOfAPairTooClose", {Gate(40, kRight, 6), Gate(42, kLeft, 15)}, 0, 36, -2.3f, -1.9f},
        LaneCase{"PartnerBesideATaker", {Gate(40, kRight, -12), Gate(41, kLeft, 3)}, 0, 36, -2.9f, -2.1f},
        LaneCase{"NoGiftThatLeadsIntoATakerTooCloseOn",
                 {Gate(66, kLeft, 3), Gate(70, kLeft, -21)}, -2.5f, 60, 2.1f, 2.4f},
        LaneCase{"GiftWithRoomToDodgeTheTakerAfter",
                 {Gate(60, kLeft, 3), Gate(70, kLeft, -21)}, 0, 55, -2.3f, -1.9f},
        LaneCase{"OutOfReachOfTwoTakersOnEitherSide",
                 {Gate(10, kRight, -9), Gate(20, kLeft, -9)}, 0, 2, -2.9f, -2.1f},
        LaneCase{"TheLesserOfTwoTakersSideBySide",
                 {Gate(10, kRight, -3), Gate(10, kLeft, -18)}, 0, 2, 2.1f, 2.9f},
        // Beside a taker it is passing: no heading out on its side before it is behind.
        LaneCase{"NotIntoATakerWhileItIsBeside",
                 {Gate(10, kRight, -12), Gate(14, kRight, 9)}, -2.5f, 10, -2.55f, -2.45f}),
    [](const testing::TestParamInfo<LaneCase>& info) { return std::string(info.param.name); });

// A track of gates every 10 units, alternating sides, two gifts to a taker, run down with the
// habits: whether each gate was misjudged, read as the runner reaches it.
std::vector<bool> CarelessRun(std::uint64_t seed) {
  std::vector<GateAhead> gates;
  for (int i = 1; i <= 400; ++i) gates.push_back(Gate(10.0f * i, i % 2 ? kRight : kLeft, i % 3 ? 6 : -6));
  CarelessHabits habits(seed);
  std::vector<bool> misjudged;
  for (float z = 0; z < 4000; z += 0.5f) {
    const float lane = habits.Lane(0, gates, Runner(0, z));
    if (std::fmod(z + 2, 10.0f) == 0) misjudged.push_back(lane != 0);
  }
  return misjudged;
}

TEST(CarelessLaneChoice, MisjudgesGatesInLapsesOfThreeAndRepeatsForTheSameSeed) {
  const std::vector<bool> run = CarelessRun(3);
  ASSERT_EQ(run.size(), 400u);
  int misjudged = 0;
  int lapse = 0;
  for (const bool wrong : run) {
    misjudged += wrong;
    if (wrong) ++lapse;
    else {
      EXPECT_EQ(lapse % 3, 0) << "a lapse lasts three gates, and another may follow at once";
      lapse = 0;
    }
  }
  // A lapse begins at one gate in ten of those judged afresh: about a quarter of the 400.
  EXPECT_GT(misjudged, 60);
  EXPECT_LT(misjudged, 150);
  EXPECT_EQ(CarelessRun(3), run);
  EXPECT_NE(CarelessRun(4), run);
}

TEST(CarelessLaneChoice, AMistakeHeadsThroughTheWorstGateAndEndsWithItsAttempt) {
  const std::vector<GateAhead> gates{Gate(10, kRight, -6)};
  for (std::uint64_t seed = 1; seed < 200; ++seed) {
    CarelessHabits habits(seed);
    const float lane = habits.Lane(0, gates, Runner(0, 0));
    if (lane == 0) continue;
    EXPECT_EQ(lane, 2.9f) << "into the taker, as far as the lane goes";
    habits.StartAttempt();
    // Judged afresh: the same gate may be misjudged again, but never by the old decision alone.
    const std::vector<GateAhead> none;
    EXPECT_EQ(habits.Lane(0, none, Runner(0, 0)), 0) << "seed " << seed;
    return;
  }
  FAIL() << "no seed misjudged the gate";
}

// A course with a hazard every 5 units, seen 30 units ahead as the runner goes.
std::vector<float> MisjudgedOnACourse(CarelessHabits& habits, int hazards) {
  std::vector<float> misjudged, inSight;
  for (float z = 0; z < 5.0f * static_cast<float>(hazards); z += 0.25f) {
    inSight.clear();
    for (int i = 0; i < hazards; ++i) {
      const float at = 5.0f * static_cast<float>(i);
      if (at >= z && at <= z + 30) inSight.push_back(at);
    }
    habits.JudgeHazards(inSight, misjudged);
  }
  return misjudged;
}

TEST(CarelessLaneChoice, TakesSomeCourseHazardsWrongEachJudgedOnce) {
  CarelessHabits habits(5);
  const std::vector<float> misjudged = MisjudgedOnACourse(habits, 400);
  // About one in five of the 400, each at most once.
  EXPECT_GT(misjudged.size(), 40u);
  EXPECT_LT(misjudged.size(), 140u);
  for (std::size_t i = 1; i < misjudged.size(); ++i) EXPECT_LT(misjudged[i - 1], misjudged[i]);
  CarelessHabits same(5);
  EXPECT_EQ(MisjudgedOnACourse(same, 400), misjudged);
}

TEST(CarelessLaneChoice, ANewAttemptJudgesTheCourseAfresh) {
  CarelessHabits habits(5);
  std::vector<float> misjudged = MisjudgedOnACourse(habits, 40);
  ASSERT_FALSE(misjudged.empty());
  habits.StartAttempt();
  habits.JudgeHazards({}, misjudged);
  EXPECT_TRUE(misjudged.empty()) << "no mistake carries over";
  const std::vector<float> again = MisjudgedOnACourse(habits, 40);
  EXPECT_FALSE(again.empty()) << "the same hazards are judged again";
}

}  // namespace
}  // namespace sr
