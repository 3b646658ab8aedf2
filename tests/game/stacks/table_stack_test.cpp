/*
 * Builds tables beside gates in a StackScene, steps the world frame by frame and compares the
 * plates in the table's list with the objects under its stackParent. The pile grows by itself once
 * the gate exists, while clearing has to be started as a sequence on the table. Both work a plate
 * at a time across frames, so the number of steps before a check decides what it sees.
 */
#include "game/stacks/table_stack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/stacks/plate.h"
#include "platform/render/mesh_renderer.h"
#include "platform/testing/case_name.h"
#include "stack_scene.h"

namespace sr {
namespace {

struct PileCase {
  float modifier;
  int plates;
};

std::ostream& operator<<(std::ostream& out, const PileCase& c) {
  return out << "modifier " << c.modifier;
}

class TableStackPile : public ::testing::TestWithParam<PileCase> {};

TEST_P(TableStackPile, AsManyPlatesAsTheModifierTruncatedUpToAFullTable) {
  StackScene scene;
  StackScene::GateParts gate = scene.AddGate(Gate::Type::Adder, GetParam().modifier);
  // Forty frames are more than a full table of 25 needs at one plate a frame, so a pile still
  // growing past its limit would show.
  scene.tw.Step(40);
  EXPECT_EQ(static_cast<int>(gate.table->plates.size()), GetParam().plates);
  EXPECT_EQ(gate.table->stackParent->transform().childCount(), GetParam().plates);
  // The expected count is cut to 1000 as a float and then truncated: 2.9 gives 2, and 1e6 gives
  // 1000, which the next line limits to 25. There is no lower limit, so for -9 startStackCount
  // stays -9 although no plate is made.
  const int truncated = static_cast<int>(std::min(GetParam().modifier, 1000.0f));
  EXPECT_EQ(gate.table->startStackCount, std::min(truncated, 25));
}

INSTANTIATE_TEST_SUITE_P(Table, TableStackPile,
                         ::testing::Values(PileCase{9, 9}, PileCase{2.9f, 2}, PileCase{1, 1},
                                           PileCase{0, 0}, PileCase{-9, 0}, PileCase{25, 25},
                                           PileCase{1e6f, 25}),
                         PrintedCaseName());

TEST(TableStackPile, GrowsAPlatePerFrameWithTheNewestAtTheBottom) {
  StackScene scene;
  StackScene::GateParts gate = scene.AddGate(Gate::Type::Adder, 9);
  TableStack& table = *gate.table;
  std::vector<int> sizes;
  Ref<Plate> firstMade;
  for (int frame = 0; frame < 9; ++frame) {
    scene.tw.Step();
    // New plates enter at the front of the list, so the back already holds the first one made even
    // though two exist after this step.
    if (!firstMade) firstMade = table.plates.back();
    sizes.push_back(static_cast<int>(table.plates.size()));
  }
  // The first two come in the table's first frame: one at once, one at that frame's end.
  EXPECT_EQ(sizes, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 9}));
  EXPECT_EQ(table.plates.back(), firstMade) << "the first plate made has been pushed to the top";

  // Slot i belongs separation * i above the table, so slot 0 lies at the table's own position.
  const Vec3 base = table.transform().position();
  for (int i = 0; i < 9; ++i) {
    const Plate& plate = *table.plates[i];
    EXPECT_EQ(plate.positionInStack, i);
    EXPECT_NEAR(glm::length(plate.targetWorldPos - (base + Vec3{0, table.separation * i, 0})), 0,
                1e-4f)
        << "slot " << i;
    EXPECT_NEAR(glm::length(plate.transform().position() - plate.targetWorldPos), 0, 1e-3f);
    // The last one made sits at the bottom slot with its model a little higher.
    const float lift = i == 0 ? 0.25f : 0.0f;
    const Vec3 model = plate.meshRenderer->transform().position();
    EXPECT_NEAR(model.y - plate.transform().position().y, lift, 1e-4f) << "slot " << i;
    const Color c = plate.meshRenderer->material().color();
    EXPECT_EQ(c, scene.tuning.positiveColor) << "slot " << i;
    EXPECT_EQ(plate.stackController.get(), scene.right) << "the first hand stack found";
  }
}

TEST(TableStackPile, TheColourFollowsTheModifiersSignNotWhatTheGateDoes) {
  StackScene scene;
  // A divider has a positive modifier, so it shows a pile, but it only ever takes plates.
  StackScene::GateParts positive = scene.AddGate(Gate::Type::Divider, 2);
  scene.tw.Step(3);
  for (const Ref<Plate>& plate : positive.table->plates)
    EXPECT_EQ(plate->meshRenderer->material().color(), scene.tuning.positiveColor);
  // Without this count the colour loop would also pass on an empty pile.
  EXPECT_EQ(positive.table->plates.size(), 2u);
}

TEST(TableStackClear, RemovesThePileTopFirstOnePlatePerFrame) {
  StackScene scene;
  StackScene::GateParts gate = scene.AddGate(Gate::Type::Adder, 9);
  scene.tw.Step(10);
  TableStack& table = *gate.table;
  // The copied handles turn false as their plates are destroyed, which shows which slots are gone.
  // After frame 1 only slot 8 is empty; after frame 3, slots 6 to 8.
  const std::vector<Ref<Plate>> pile = table.plates;
  table.StartSequence(table.DestroyPlate());
  for (int frame = 1; frame <= 9; ++frame) {
    scene.tw.Step();
    for (int i = 0; i < 9; ++i)
      EXPECT_EQ(!pile[i], i >= 9 - frame) << "frame " << frame << ", slot " << i;
  }
  EXPECT_EQ(table.plates.size(), 9u) << "the list is left as it was";
  EXPECT_EQ(table.stackParent->transform().childCount(), 0);
  // The last plate goes in the ninth frame; the sequence is expected to have ended after one more.
  scene.tw.Step();
  EXPECT_EQ(scene.tw->sequences().runningCount(), 0u);
}

TEST(TableStackClear, AnEmptyTableEndsAtOnce) {
  StackScene scene;
  StackScene::GateParts gate = scene.AddGate(Gate::Type::Adder, -4);
  scene.tw.Step(2);
  // No frame is stepped before the check, so with no plates the sequence has to finish inside
  // StartSequence itself.
  const SequenceId id = gate.table->StartSequence(gate.table->DestroyPlate());
  EXPECT_FALSE(scene.tw->sequences().IsRunning(id));
}

TEST(TableStackClear, ClearingWhileStillBuildingTakesWhatIsThere) {
  StackScene scene;
  StackScene::GateParts gate = scene.AddGate(Gate::Type::Adder, 9);
  // Two frames leave three of the nine plates made, so building and clearing overlap from here.
  scene.tw.Step(2);
  gate.table->StartSequence(gate.table->DestroyPlate());
  scene.tw.Step(20);
  EXPECT_EQ(scene.tw->sequences().runningCount(), 0u);
  EXPECT_LT(gate.table->stackParent->transform().childCount(), 9)
      << "the clearing ran alongside the building";
}

}  // namespace
}  // namespace sr
