/*
 * Checks the layouts the spawner generates from a seed and three counts: gates, diamonds and bar
 * tables. Some tests replay the random draws on a second generator with the same seed and compare
 * exact items, so the number and order of draws are part of what is fixed here. Others set the
 * previous type or the separation before generating and look at the kinds, distances and remaining
 * counts. A last suite walks whole layouts over many seeds and checks each item against the one
 * before it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>

#include "game/level/spawner.h"
#include "level_test_support.h"
#include "platform/testing/case_name.h"
#include "platform/testing/test_world.h"

namespace sr {
namespace {

using Lines = std::vector<std::string>;

// A world with one spawner in it. The seed goes to the world, whose random numbers the generation
// uses.
struct Generator {
  explicit Generator(std::uint64_t seed = 1) : w(seed) {}
  // Must stay declared above the spawner, whose initializer already creates an object in this
  // world.
  TestWorld w;
  Spawner& spawner = w->CreateObject("Spawner").AddComponent<Spawner>();
};

// The layout's items in placement order, each with the partner gate that came with it.
struct Placed {
  ItemData item;
  std::optional<ItemData> partner;
};

// Folds each partner into the gate before it, so that neighbours in the result are items proper. A
// gate at x 4.13, z 10 followed by one at x -4.13, z 14 becomes one entry, since 4 is within 7.5;
// a mirrored gate at z 20 starts its own entry.
std::vector<Placed> Placements(const SpawnData& data) {
  std::vector<Placed> placed;
  for (const ItemData& item : Items(data)) {
    // A partner stands mirrored across the centre line, at most 7.5 ahead of its gate; the
    // next item proper is at least one separation (10) further on.
    if (!placed.empty() && placed.back().item.objectIndex == 0 && !placed.back().partner &&
        item.objectIndex == 0 && item.pos.x == -placed.back().item.pos.x &&
        item.pos.z - placed.back().item.pos.z <= 7.5f) {
      // A gate takes only one partner; the condition above fails once it is set, and the next gate
      // becomes a new entry.
      placed.back().partner = item;
      continue;
    }
    placed.push_back({item, std::nullopt});
  }
  return placed;
}

// Template indexes in placement order, 0 for a gate, 1 for a diamond and 2 for a bar table, with
// partners left out.
std::vector<int> Kinds(const SpawnData& data) {
  std::vector<int> kinds;
  for (const Placed& p : Placements(data)) kinds.push_back(p.item.objectIndex);
  return kinds;
}

TEST(LayoutGenerator, NoItemsLogsTwoLinesAndDrawsNothing) {
  Generator g(5);
  const SpawnData layout = g.spawner.GenerateNewSpawnData(0, 0, 0);
  EXPECT_TRUE(layout.empty());
  EXPECT_EQ(g.w.logLines(), (Lines{"0", "Tables: 0Total: 0"}));
  // A new generator with the same seed must give the same next number, which shows that the empty
  // generation used up no draw. The wide range makes a match by chance very unlikely.
  Random fresh(5);
  EXPECT_EQ(g.w->random().Range(0, 1 << 30), fresh.Range(0, 1 << 30));
}

TEST(LayoutGenerator, LogsTheBarTableCountAndTheTotal) {
  Generator g;
  g.spawner.GenerateNewSpawnData(7, 3, 2);
  // The first line is the bar table count alone; the total is 7 + 3 + 2 = 12.
  EXPECT_EQ(g.w.logLines(), (Lines{"2", "Tables: 2Total: 12"}));
}

TEST(LayoutGenerator, NegativeTotalGivesAnEmptyLayout) {
  Generator g;
  // The sum decides, not the single counts: -4 + 2 + 1 = -1, so nothing is placed although a
  // diamond and a bar table were asked for. Both log lines still appear.
  EXPECT_TRUE(g.spawner.GenerateNewSpawnData(-4, 2, 1).empty());
  EXPECT_EQ(g.w.logLines(), (Lines{"1", "Tables: 1Total: -1"}));
}

// The draws of one gate, in order: the type pick, the side, the amount, its sign, the
// partner chance, and for a partner its distance ahead and its amount.
TEST(LayoutGenerator, GateFollowsItsDrawsInOrder) {
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Generator g(seed);
    const auto items = Items(g.spawner.GenerateNewSpawnData(1, 0, 0));

    Random r(seed);
    // The upper end is exclusive for whole numbers, so this can only give 0. It must be drawn all
    // the same, or the draws after it would be one step off.
    r.Range(0, 1);
    const float x = r.Range(0, 2) == 0 ? 4.13f : -4.13f;
    // Gives 2 to 7, which makes the gate's value 6 to 21 before the sign.
    const int amount = r.Range(2, 8);
    // Turns a draw of 0 into -1 and a draw of 1 into 1.
    const int sign = 2 * r.Range(0, 2) - 1;
    const bool partner = r.Range(0, 3) == 0;
    const float yaw = x > 0 ? 0.0f : 180.0f;
    const int value = 3 * amount * sign;
    ASSERT_EQ(items.size(), partner ? 2u : 1u);
    EXPECT_EQ(items[0], (ItemData{{x, 0, 10}, yaw, 0, value, value, GateType::Adder}));
    if (partner) {
      // The partner's two draws happen only when there is a partner. With the bounds given as
      // floats, the distance is a fraction and not a whole number.
      const float ahead = r.Range(0.0f, 7.5f);
      const int gift = r.Range(1, 7);
      // The partner copies the gate's value but has its own small modifier. Its yaw is not brought
      // back below 360: beside a gate at 180 it is 360, and the comparison expects exactly that.
      EXPECT_EQ(items[1],
                (ItemData{{-x, 0, 10 + ahead}, yaw + 180, 0, value, gift, GateType::Adder}));
    }
  }
}

TEST(LayoutGenerator, DiamondFollowsItsDrawsInOrderAndKeepsTheValueBefore) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Generator g(seed);
    const auto items = Items(g.spawner.GenerateNewSpawnData(0, 1, 0));
    Random r(seed);
    r.Range(0, 1);
    const int tilt = r.Range(0, 15);
    const int sign = 2 * r.Range(0, 2) - 1;
    ASSERT_EQ(items.size(), 1u);
    // The drawn tilt is negated, so tilt 9 with sign 1 gives -9 degrees. Value and modifier are 1,
    // the value a layout starts with before a gate has changed it.
    EXPECT_EQ(items[0],
              (ItemData{{0, 0, 10}, static_cast<float>(-(tilt * sign)), 1, 1, 1, GateType::Adder}));
  }
}

TEST(LayoutGenerator, BarTableAfterAGateStandsOnTheCentreLine) {
  Generator g;
  // ObjectType::Table is the kind of a gate. Set as the previous type, it lets the bar table come
  // first without a gate being put in.
  g.spawner.previousType = ObjectType::Table;
  const auto items = Items(g.spawner.GenerateNewSpawnData(0, 0, 1));
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0], (ItemData{{0, 0, 10}, 0, 2, -2, -2, GateType::Adder}));
  EXPECT_EQ(g.spawner.noOfBarTables, 0);
}

TEST(LayoutGenerator, OnlyBarTablesLeftGiveAGateFirst) {
  Generator g;
  const SpawnData layout = g.spawner.GenerateNewSpawnData(0, 0, 2);
  // A bar table needs a gate before it, so the first of the two places goes to a gate nobody asked
  // for. The layout still has two items: the gate count drops to -1 and one bar table stays
  // unplaced.
  EXPECT_EQ(Kinds(layout), (std::vector<int>{0, 2}));
  EXPECT_EQ(g.spawner.noOfTables, -1);
  EXPECT_EQ(g.spawner.noOfBarTables, 1);
}

TEST(LayoutGenerator, OnlyDiamondsLeftGetAGateBetweenThem) {
  Generator g;
  g.spawner.previousType = ObjectType::Table;
  const SpawnData layout = g.spawner.GenerateNewSpawnData(0, 3, 0);
  // Two diamonds may not follow each other, so the middle one of three places becomes a gate and
  // one diamond is left over.
  EXPECT_EQ(Kinds(layout), (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(g.spawner.noOfDiamonds, 1);
}

TEST(LayoutGenerator, ItemAfterADiamondSharesItsDistance) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Generator g(seed);
    const auto placed = Placements(g.spawner.GenerateNewSpawnData(8, 5, 2));
    for (std::size_t i = 1; i < placed.size(); ++i) {
      if (placed[i - 1].item.objectIndex == 1) {
        EXPECT_EQ(placed[i].item.pos.z, placed[i - 1].item.pos.z) << placed[i].item;
      }
    }
  }
}

struct FirstDistanceCase {
  ObjectType previous;
  float separation;
  // The z expected for the first item.
  float distance;
};

const char* TypeName(ObjectType type) {
  switch (type) {
    case ObjectType::Table:
      return "Table";
    case ObjectType::Diamond:
      return "Diamond";
    case ObjectType::BarTable:
      return "BarTable";
    case ObjectType::Other:
      return "Other";
  }
  // Reached only by a value outside the enumeration. With no default label in the switch, a
  // compiler can warn when a new kind is not handled.
  return "Unknown";
}

class LayoutFirstDistance : public testing::TestWithParam<FirstDistanceCase> {};

TEST_P(LayoutFirstDistance, DependsOnTheAuthoredPreviousType) {
  const auto& c = GetParam();
  Generator g;
  g.spawner.previousType = c.previous;
  g.spawner.objectSeparation = c.separation;
  const auto items = Items(g.spawner.GenerateNewSpawnData(1, 0, 0));
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items[0].pos.z, c.distance)
      << "previous type " << static_cast<int>(c.previous) << ", separation " << c.separation;
}

// After a gate or Other the first item stands one separation from the start, after a diamond at 0.
// A bar table adds a fixed 10 to the separation, not a second separation: 6 gives 16, not 12.
INSTANTIATE_TEST_SUITE_P(Cases, LayoutFirstDistance,
                         testing::Values(FirstDistanceCase{ObjectType::Diamond, 10, 0},
                                         FirstDistanceCase{ObjectType::BarTable, 10, 20},
                                         FirstDistanceCase{ObjectType::Table, 10, 10},
                                         FirstDistanceCase{ObjectType::Other, 10, 10},
                                         FirstDistanceCase{ObjectType::BarTable, 6, 16},
                                         FirstDistanceCase{ObjectType::Table, 6, 6}),
                         [](const auto& info) {
                           return CaseName("after", TypeName(info.param.previous), "separation",
                                           info.param.separation);
                         });

// After its first frame the spawner's next generation opens with a bar table, whatever the
// counts say.
TEST(LayoutGenerator, GenerationAfterTheFirstFrameOpensWithABarTable) {
  Generator g;
  g.spawner.previousType = ObjectType::Diamond;
  // The first frame overwrites the Diamond set above with Other and sets the flag that makes the
  // next generation open with a bar table.
  g.w.Step();
  EXPECT_TRUE(g.spawner.isFirstSpawn);
  EXPECT_EQ(g.spawner.previousType, ObjectType::Other);
  const SpawnData layout = g.spawner.GenerateNewSpawnData(2, 0, 0);
  const auto placed = Placements(layout);
  // The bar table takes one of the two places asked for as gates, so only one gate follows. That
  // is why the counts below end at -1 bar tables and 1 gate.
  ASSERT_EQ(placed.size(), 2u);
  EXPECT_EQ(placed[0].item, (ItemData{{0, 0, 10}, 0, 2, -2, -2, GateType::Adder}));
  EXPECT_EQ(placed[1].item.objectIndex, 0);
  EXPECT_EQ(placed[1].item.pos.z, 30);  // 10 further after a bar table
  EXPECT_EQ(g.spawner.noOfBarTables, -1);
  EXPECT_EQ(g.spawner.noOfTables, 1);
  EXPECT_FALSE(g.spawner.isFirstSpawn);
}

TEST(LayoutGenerator, SameSeedGivesTheSameLayout) {
  Generator a(77), b(77);
  EXPECT_EQ(Items(a.spawner.GenerateNewSpawnData(9, 4, 2)),
            Items(b.spawner.GenerateNewSpawnData(9, 4, 2)));
}

// The rules every generated layout keeps, over many seeds and counts.
using Counts = std::tuple<int, int, int>;
class LayoutShape : public testing::TestWithParam<std::tuple<std::uint64_t, Counts>> {};

TEST_P(LayoutShape, KeepsTheRulesOfALevel) {
  const auto [seed, counts] = GetParam();
  const auto [gates, diamonds, bars] = counts;
  Generator g(seed);
  const SpawnData layout = g.spawner.GenerateNewSpawnData(gates, diamonds, bars);
  const auto placed = Placements(layout);

  std::size_t partners = 0;
  // State carried from item to item: the last distance, the last value (1 at the start) and the
  // last template, with -1 for none yet.
  float distance = 0;
  int value = 1;
  int previous = -1;
  for (const Placed& p : placed) {
    const ItemData& item = p.item;
    SCOPED_TRACE(testing::Message() << "item " << item);
    EXPECT_EQ(item.modifierType, GateType::Adder);
    EXPECT_EQ(item.pos.y, 0);
    // 20 after a bar table, 0 after a diamond, otherwise 10, which also places the first item at
    // 10. The distances are small whole numbers, so exact comparison holds.
    const float expected = previous == 2 ? distance + 20 : previous == 1 ? distance : distance + 10;
    EXPECT_EQ(item.pos.z, expected);
    switch (item.objectIndex) {
      case 0:
        EXPECT_TRUE(item.pos.x == 4.13f || item.pos.x == -4.13f);
        EXPECT_EQ(item.rotation, item.pos.x > 0 ? 0 : 180);
        EXPECT_EQ(item.value % 3, 0);
        EXPECT_GE(std::abs(item.value), 6);
        EXPECT_LE(std::abs(item.value), 21);
        EXPECT_EQ(item.modifier, item.value);
        value = item.value;
        break;
      case 1:
        EXPECT_NE(previous, 1) << "two diamonds in a row";
        EXPECT_EQ(item.pos.x, 0);
        EXPECT_LE(std::abs(item.rotation), 14);
        // A diamond shows the value of the gate or bar table last placed, so after a bar table it
        // is -2.
        EXPECT_EQ(item.value, value);
        break;
      case 2:
        EXPECT_EQ(previous, 0) << "a bar table follows a gate";
        EXPECT_EQ(item.pos.x, 0);
        EXPECT_EQ(item.rotation, 0);
        EXPECT_EQ(item.value, -2);
        value = -2;
        break;
      default:
        ADD_FAILURE() << "unknown template";
    }
    if (p.partner) {
      ++partners;
      const ItemData& twin = *p.partner;
      EXPECT_EQ(twin.pos.x, -item.pos.x);
      EXPECT_GE(twin.pos.z, item.pos.z);
      EXPECT_LE(twin.pos.z, item.pos.z + 7.5f);
      EXPECT_EQ(twin.rotation, item.rotation + 180);  // 180 on the left, 360 on the right
      EXPECT_EQ(twin.value, item.value);
      EXPECT_GE(twin.modifier, 1);
      EXPECT_LE(twin.modifier, 6);
    }
    // The next distance counts from the gate itself; a partner further ahead does not push it on.
    distance = item.pos.z;
    previous = item.objectIndex;
  }
  // Only the sum can be checked against the counts, because a gate may take the place of a diamond
  // or bar table. Partners come on top of the sum.
  EXPECT_EQ(placed.size(), static_cast<std::size_t>(gates + diamonds + bars));
  EXPECT_EQ(layout.size(), placed.size() + partners);
}

// The end of the range is exclusive, so seeds 1 to 12 run with four sets of counts, 48 cases in
// all. With one gate for four diamonds and two bar tables, the third set needs more gates than it
// asks for.
INSTANTIATE_TEST_SUITE_P(Seeds, LayoutShape,
                         testing::Combine(testing::Range<std::uint64_t>(1, 13),
                                          testing::Values(Counts{5, 2, 0}, Counts{14, 5, 2},
                                                          Counts{1, 4, 2}, Counts{20, 5, 2})),
                         [](const auto& info) {
                           // A structured binding would put a bare comma into the macro's
                           // arguments and split them, so std::get takes the tuple apart.
                           const Counts& counts = std::get<1>(info.param);
                           return CaseName("seed", std::get<0>(info.param), std::get<0>(counts),
                                           "gates", std::get<1>(counts), "diamonds",
                                           std::get<2>(counts), "bars");
                         });

}  // namespace
}  // namespace sr
