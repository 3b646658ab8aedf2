/*
 * Builds small tracks through Spawner::Spawn and checks what ends up under the object holder, how
 * far the ground and border are stretched, and what is logged. The fixture supplies a world, a
 * spawner and three simple item templates; the tests pass it lists of items and read the holder's
 * children back by index. Children stand in list order with the level end after them, so an item
 * that is left out shifts the later indices. Most checks run straight after Spawn, without
 * stepping a frame, so they see what the build itself has done.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "game/flow/settings.h"
#include "game/level/collectible.h"
#include "game/level/gate.h"
#include "game/level/spawner.h"
#include "level_test_support.h"
#include "platform/testing/test_world.h"

namespace sr {
namespace {

using Lines = std::vector<std::string>;

// Small stand-ins for the track objects: a gate with its frame, a diamond, and an item
// whose top object carries no track component.
std::vector<Template> ItemTemplates() {
  // The order matters: an item's third value is an index into this list, so 0 builds the gate, 1
  // the diamond and 2 the bar table.
  return {
      {"Gate",
       [](GameObject& root) {
         // The spawner turns the object in model rather than the gate's root, so the frame has to
         // be assigned here for the rotation test to have something to look at.
         Gate& gate = root.AddComponent<Gate>();
         gate.model = Ref<GameObject>(root.world().CreateObject("Model", &root.transform()));
       }},
      {"Diamond", [](GameObject& root) { root.AddComponent<Collectible>(); }},
      {"Bar Table",
       [](GameObject& root) {
         root.world().CreateObject("Trigger", &root.transform()).AddComponent<Collectible>();
       }},
  };
}

class LevelBuilder : public testing::Test {
 protected:
  LevelBuilder() {
    spawner.spawnObjects = ItemTemplates();
    spawner.levelEnd = {"Level End", {}};
    // The x and y scales differ from the default so that the tests can see that stretching the
    // track changes z and leaves the other two axes as they were.
    ground.transform().SetLocalScale({14, 1, 1});
    border.transform().SetLocalScale({1, 2, 1});
    spawner.ground = Ref<GameObject>(ground);
    spawner.border = Ref<GameObject>(border);
  }

  static SpawnData Layout(std::vector<ItemData> items) {
    return SpawnData{std::make_shared<const std::vector<ItemData>>(std::move(items))};
  }
  Transform& holder() { return spawner.objectHolder->transform(); }

  // The world comes first because members are initialised in declaration order, and the three
  // references below are created from it before the constructor body runs.
  TestWorld w;
  GameObject& ground = w->CreateObject("Ground");
  GameObject& border = w->CreateObject("Border");
  Spawner& spawner = w->CreateObject("Spawner").AddComponent<Spawner>();
};

TEST_F(LevelBuilder, EmptyLayoutStillPlacesTheLevelEndAndStretchesTheTrack) {
  spawner.Spawn(Layout({}));
  ASSERT_TRUE(spawner.objectHolder);
  EXPECT_EQ(spawner.objectHolder->name(), "Object Holder");
  ASSERT_EQ(holder().childCount(), 1);
  GameObject& end = holder().GetChild(0).gameObject();
  EXPECT_EQ(end.name(), "Level End");
  // With no items the end stands 25 ahead of the start. The ground then gets 25 + 50 = 75 and the
  // border 25 + 55 = 80 as its z scale.
  EXPECT_EQ(end.transform().position(), Vec3(0, 0.05f, 25));
  EXPECT_EQ(spawner.levelEndPos, 25);
  EXPECT_EQ(ground.transform().localScale(), Vec3(14, 1, 75));
  EXPECT_EQ(border.transform().localScale(), Vec3(1, 2, 80));
  EXPECT_EQ(w.logLines(), (Lines{"Level spawn complete! (Object count: 0)"}));
}

TEST_F(LevelBuilder, LevelEndStandsOnTheCentreLineBeyondTheLastItem) {
  spawner.Spawn(Layout({{{4.13f, 0, 50}, 0, 0, 9, 9, GateType::Adder},
                        {{-4.13f, 0, 52.3f}, 180, 0, 9, 4, GateType::Adder}}));
  // Two items come first, so the end is child 2. It takes its z from the item at 52.3, giving 52.3
  // + 25 = 77.3, but not its x: the items stand at 4.13 and -4.13 while the end stays at 0.
  const GameObject& end = holder().GetChild(2).gameObject();
  EXPECT_EQ(end.transform().position().x, 0);
  EXPECT_FLOAT_EQ(end.transform().position().z, 77.3f);
  EXPECT_FLOAT_EQ(spawner.levelEndPos, 77.3f);
  EXPECT_FLOAT_EQ(ground.transform().localScale().z, 127.3f);
  EXPECT_FLOAT_EQ(border.transform().localScale().z, 132.3f);
}

struct EndCase {
  const char* name;
  std::vector<float> itemZ;  // the items' places along the track, in list order
  float levelEnd;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class LevelEndPlace : public LevelBuilder, public testing::WithParamInterface<EndCase> {};

// A shared file may list its items in any order and stand them behind the start: the level
// still ends where the runner gets to, beyond everything it holds.
TEST_P(LevelEndPlace, StandsBeyondTheFarthestItemAndAheadOfTheStart) {
  std::vector<ItemData> items;
  // The items differ in z alone, so the place of the level end can depend on nothing else here.
  for (const float z : GetParam().itemZ) items.push_back({{1.6f, 0, z}, 0, 1, 0, 0, GateType::Adder});
  spawner.Spawn(Layout(items));
  EXPECT_FLOAT_EQ(spawner.levelEndPos, GetParam().levelEnd);
  EXPECT_FLOAT_EQ(ground.transform().localScale().z, GetParam().levelEnd + 50);
}

// The end is the largest z plus 25, with the start at 0 as the lower bound: {40, 10} gives 40 + 25
// = 65 in either order, and {-60, -30} gives 0 + 25 = 25 rather than -30 + 25 = -5.
INSTANTIATE_TEST_SUITE_P(
    Layouts, LevelEndPlace,
    testing::Values(EndCase{"LastIsFarthest", {10, 40}, 65},
                    EndCase{"FarthestListedFirst", {40, 10}, 65},
                    // Its end 25 beyond it would stand at 1, behind the runner's own reach.
                    EndCase{"LastFarBehindAGate", {10, -24}, 35},
                    EndCase{"AllBehindTheStart", {-60, -30}, 25}),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

TEST_F(LevelBuilder, PlacesEachItemUnderTheHolderAndTurnsOnlyAGateFrame) {
  spawner.Spawn(Layout({{{-4.13f, 0, 10}, 180, 0, -12, -12, GateType::Adder},
                        {{0, 0, 20}, -9, 1, -12, -12, GateType::Adder},
                        {{0, 0, 20}, 0, 2, -2, -2, GateType::Adder}}));
  // Three items and the level end.
  ASSERT_EQ(holder().childCount(), 4);
  const Transform& gate = holder().GetChild(0);
  const Transform& diamond = holder().GetChild(1);
  EXPECT_EQ(gate.gameObject().name(), "Gate");
  EXPECT_EQ(gate.position(), Vec3(-4.13f, 0, 10));
  // The gate's item asks for a yaw of 180, yet its root keeps the identity rotation; the turn is
  // found on the frame below it. The diamond has no frame, so its own root takes the yaw of -9.
  EXPECT_EQ(gate.rotation(), Quat(1, 0, 0, 0));
  const Quat frame = gate.GetChild(0).rotation();
  // A quaternion and its negative describe the same rotation, so the absolute value of the dot
  // product is compared with 1 instead of the components.
  EXPECT_NEAR(std::abs(glm::dot(frame, FromYaw(180))), 1, 1e-6f);
  EXPECT_EQ(diamond.position(), Vec3(0, 0, 20));
  EXPECT_NEAR(std::abs(glm::dot(diamond.rotation(), FromYaw(-9))), 1, 1e-6f);
  EXPECT_EQ(holder().GetChild(2).gameObject().name(), "Bar Table");
}

TEST_F(LevelBuilder, ConfiguresTopObjectsFromTheirItemsBeforeTheirFirstFrame) {
  // The two amounts differ, 6 and 3, so that the modifier check below shows which of them the gate
  // takes: the second.
  const ItemData gateItem{{4.13f, 0, 10}, 0, 0, 6, 3, GateType::Multiplier};
  const ItemData diamondItem{{0, 0, 20}, 4, 1, 6, 6, GateType::Adder};
  const ItemData barItem{{0, 0, 30}, 0, 2, -2, -2, GateType::Adder};
  // No frame is stepped between this call and the checks, so the items must reach their components
  // during Spawn and not in a later start-up step.
  spawner.Spawn(Layout({gateItem, diamondItem, barItem}));
  const Gate* gate = holder().GetChild(0).gameObject().GetComponent<Gate>();
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->info, gateItem);
  EXPECT_EQ(gate->type, GateType::Multiplier);
  EXPECT_EQ(gate->modifier, 3.0f);
  EXPECT_EQ(holder().GetChild(1).gameObject().GetComponent<Collectible>()->info, diamondItem);
  // Its track component sits below the top object: built, not configured.
  const auto* nested = holder().GetChild(2).GetChild(0).gameObject().GetComponent<Collectible>();
  EXPECT_EQ(nested->info, ItemData{});
}

TEST_F(LevelBuilder, SecondBuildRemovesEverythingOfTheFirst) {
  spawner.Spawn(Layout(
      {{{4.13f, 0, 10}, 0, 0, 6, 6, GateType::Adder}, {{0, 0, 20}, 0, 1, 6, 6, GateType::Adder}}));
  // Child 2 is the first build's level end, after its two items. The Ref tests false once its
  // object is destroyed, which tells a real removal from mere detaching.
  const Ref<GameObject> oldEnd(holder().GetChild(2).gameObject());
  spawner.Spawn(Layout({{{0, 0, 5}, 0, 1, 1, 1, GateType::Adder}}));
  EXPECT_FALSE(oldEnd);
  // One diamond and a new level end at 5 + 25 = 30; leftovers of the first build would raise the
  // count.
  ASSERT_EQ(holder().childCount(), 2);
  EXPECT_EQ(holder().GetChild(0).gameObject().name(), "Diamond");
  EXPECT_EQ(holder().GetChild(1).position().z, 30);
  spawner.Destroy();
  // Destroy empties the holder but keeps the holder object itself, which is still read here.
  EXPECT_EQ(holder().childCount(), 0);
}

TEST_F(LevelBuilder, StoresTheBuiltLayoutItselfForAReplay) {
  const SpawnData layout = spawner.GenerateNewSpawnData(6, 2, 1);
  // Drops whatever generating the layout has logged, so that the final comparison sees the two
  // build lines alone.
  w.ClearCaptures();
  spawner.Spawn(layout);
  EXPECT_EQ(Settings::Instance().previousSpawnData.items, layout.items);
  const std::size_t built = holder().childCount();

  // Feeds the stored layout back in, as a replay does; it has to give the same number of children
  // and the same log line as the first build.
  spawner.Spawn(Settings::Instance().previousSpawnData);
  EXPECT_EQ(holder().childCount(), built);
  const std::string line =
      "Level spawn complete! (Object count: " + std::to_string(layout.size()) + ")";
  EXPECT_EQ(w.logLines(), (Lines{line, line}));
}

TEST_F(LevelBuilder, ItemNamingAMissingTemplateIsLeftOutWithAWarning) {
  spawner.Spawn(Layout(
      {{{0, 0, 10}, 0, 7, 1, 1, GateType::Adder}, {{0, 0, 20}, 0, -1, 1, 1, GateType::Adder}}));
  ASSERT_EQ(holder().childCount(), 1);
  // An item without a template still counts towards the length of the track: the end stands at 20
  // + 25 = 45. It is also included in the logged object count of 2. The warnings number items from
  // 1, while template indices start at 0, so 0 to 2 are valid.
  EXPECT_EQ(holder().GetChild(0).position().z, 45);
  EXPECT_EQ(w.logLines(),
            (Lines{"warning: Layout item 1 names template 7, but there are only 3; it is left out.",
                   "warning: Layout item 2 names template -1, but there are only 3; it is left "
                   "out.",
                   "Level spawn complete! (Object count: 2)"}));
}

TEST_F(LevelBuilder, KeepsAnAuthoredHolder) {
  GameObject& authored = w->CreateObject("Track Items");
  // A holder assigned before the build is used as it is, and no second one replaces it.
  spawner.objectHolder = Ref<GameObject>(authored);
  spawner.Spawn(Layout({}));
  EXPECT_EQ(spawner.objectHolder.get(), &authored);
  EXPECT_EQ(authored.transform().childCount(), 1);
}

}  // namespace
}  // namespace sr
