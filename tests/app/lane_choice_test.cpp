#include "app/lane_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sr {
namespace {

constexpr float kRight = 4.13f;  // where the generator puts a gate
constexpr float kLeft = -4.13f;

struct LaneCase {
  const char* name;
  std::vector<GateAhead> gates;
  float runnerZ;
  float lane;
};

void PrintTo(const LaneCase& c, std::ostream* os) { *os << c.name; }

class CarefulLaneChoice : public testing::TestWithParam<LaneCase> {};

TEST_P(CarefulLaneChoice, SteersThroughGiftsAndNeverIntoATaker) {
  EXPECT_EQ(CarefulLane(GetParam().gates, GetParam().runnerZ), GetParam().lane);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CarefulLaneChoice,
    testing::Values(
        LaneCase{"CentreWithNoGates", {}, 0, 0},
        LaneCase{"CentreBetweenTwoTakers", {{10, kRight, -6}, {12, kLeft, -3}}, 5, 0},
        LaneCase{"OutToAGiftJustAhead", {{10, kRight, 9}}, 4, kLaneEdge},
        LaneCase{"CentreUntilShortlyBeforeAGift", {{30, kRight, 9}}, 0, 0},
        LaneCase{"NotBackForAGiftBehind", {{10, kRight, 9}}, 12, 0},
        LaneCase{"LargerOfAPair", {{40, kRight, 6}, {45, kLeft, 15}}, 39, -kLaneEdge},
        LaneCase{"NearerGiftBeforeALargerOneFarOn", {{40, kRight, 6}, {55, kLeft, 15}}, 36, kLaneEdge},
        LaneCase{"GiftWithATakerRightAfterIsLeft", {{66, kLeft, 3}, {70, kLeft, -21}}, 62, 0},
        LaneCase{"OtherSideWhenOneGiftIsGuarded",
                 {{40, kRight, 6}, {42, kRight, -9}, {40, kLeft, 3}},
                 36,
                 -kLaneEdge},
        // Still inside the collect area of a taker: no heading out on its side yet.
        LaneCase{"NotOutWhileATakerIsBeside",
                 {{50, kLeft, -12}, {60, kRight, -12}, {56, kLeft, 3}, {70, kLeft, -21}},
                 49.7f,
                 0}),
    [](const testing::TestParamInfo<LaneCase>& info) { return std::string(info.param.name); });

// A track of gates every 10 units, alternating gift and taker, and what the habits make of it.
std::vector<float> CarelessRun(std::uint64_t seed) {
  std::vector<GateAhead> gates;
  for (int i = 1; i <= 400; ++i)
    gates.push_back({10.0f * i, i % 2 ? kRight : kLeft, i % 3 ? 6 : -6});
  CarelessHabits habits(seed);
  std::vector<float> lanes;
  for (float z = 0; z < 4000; z += 0.5f) lanes.push_back(habits.Lane(0, gates, z));
  return lanes;
}

TEST(CarelessLaneChoice, MisjudgesSomeGatesAndRepeatsForTheSameSeed) {
  const std::vector<float> run = CarelessRun(3);
  int misjudged = 0;
  for (std::size_t i = 1; i < run.size(); ++i) misjudged += run[i] != 0 && run[i - 1] == 0;
  // About one gate in four of the 400.
  EXPECT_GT(misjudged, 40);
  EXPECT_LT(misjudged, 160);
  EXPECT_EQ(CarelessRun(3), run);
  EXPECT_NE(CarelessRun(4), run);
}

TEST(CarelessLaneChoice, AMistakeEndsWithItsAttempt) {
  const std::vector<GateAhead> gates{{10, kRight, -6}};
  for (std::uint64_t seed = 1; seed < 200; ++seed) {
    CarelessHabits habits(seed);
    if (habits.Lane(0, gates, 0) == 0) continue;
    habits.StartAttempt();
    // Judged afresh: the same gate may be misjudged again, but never by the old decision alone.
    const std::vector<GateAhead> none;
    EXPECT_EQ(habits.Lane(0, none, 0), 0) << "seed " << seed;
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
