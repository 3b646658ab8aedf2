/*
 * Instantiates the templates of the track and checks that their parts are wired, tagged, sized and
 * labelled as the game's components expect. Some tests build a whole track from a short item list,
 * others put single pieces into an otherwise empty world. Values that a piece sets up for itself,
 * such as labels and gap tags, are read after at least one frame has been stepped. The lane tests
 * go further and move a trigger down a built track to see which gates it really touches.
 */
#include "content/level/track_templates.h"

#include <gtest/gtest.h>

#include <string>

#include "content/level/track_look.h"
#include "game/flow/level_end.h"
#include "game/level/area.h"
#include "game/level/bar_table.h"
#include "game/level/collectible.h"
#include "game/level/gate.h"
#include "game/level/ground.h"
#include "game/level/jump_ramp.h"
#include "game/level/obstacle.h"
#include "game/level/ramp.h"
#include "game/level/spawner.h"
#include "game/runner/sitting_people.h"
#include "platform/anim/animator.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/testing/case_name.h"
#include "platform/testing/test_world.h"
#include "level_test_support.h"

namespace sr {
namespace {

// Notes which gate the runner's trigger went through.
class GateWitness : public Component {
 public:
  // Holds one entry per contact and not per gate, so a check on its size also notices a gate that
  // was entered twice.
  std::vector<const Gate*> gates;

 protected:
  void OnTriggerContact(Collider& other) override {
    // The tag sits on the gate's collect area, a separate object from the one with the Gate
    // component, so the gate is looked up through the parents.
    if (other.CompareTag("Multiplier"))
      gates.push_back(other.gameObject().GetComponentInParent<Gate>());
  }
};

// Two gifts: +9 on the right at 10 and its partner, +4 on the left at 14.
const std::vector<ItemData> kGifts{{{4.13f, 0, 10}, 0, 0, 9, 9, GateType::Adder},
                                   {{-4.13f, 0, 14}, 180, 0, 9, 4, GateType::Adder}};
// A lone taker, -9 on the right at 10.
const std::vector<ItemData> kTaker{{{4.13f, 0, 10}, 0, 0, -9, -9, GateType::Adder}};

struct Track {
  explicit Track(const std::vector<ItemData>& items = kGifts) {
    spawner.Spawn(SpawnData{std::make_shared<const std::vector<ItemData>>(items)});
  }
  // The index is the item's place in the list the track was built from.
  GameObject& Built(int index) {
    return spawner.objectHolder->transform().GetChild(index).gameObject();
  }
  // Must stay above spawner, whose initialiser builds the track in this world.
  TestWorld w;
  Spawner& spawner = BuildTrack(w.world());
};

struct LaneCase {
  // Points at one of the two lists above; the name generator compares this address to tell them
  // apart.
  const std::vector<ItemData>* items;
  float lane;
  int gate;  // the item the runner passes through, or -1
};

class GateLane : public testing::TestWithParam<LaneCase> {};

// The runner's trigger, as wide as the runner's, steered to a lane and run down the track: a
// gift it passes through only out by its side, a taker anywhere but out on the far side.
TEST_P(GateLane, RunnerPassesThroughTheGatesItsLaneReaches) {
  const auto [items, lane, gateIndex] = GetParam();
  Track track(*items);
  GameObject& runner = AddRunnerTrigger(track.w.world());
  GateWitness& witness = runner.AddComponent<GateWitness>();
  // Advancing 0.2 units per frame gives the trigger many frames inside an area instead of letting
  // it leap across, and ending at 25 takes it past the gates at 10 and 14.
  for (float z = 0; z < 25; z += 0.2f) {
    runner.transform().SetPosition({lane, 0, z});
    track.w.Step();
  }
  if (gateIndex < 0) {
    EXPECT_TRUE(witness.gates.empty()) << "lane " << lane;
  } else {
    ASSERT_EQ(witness.gates.size(), 1u) << "lane " << lane;
    EXPECT_EQ(witness.gates[0], track.Built(gateIndex).GetComponent<Gate>()) << "lane " << lane;
  }
}

// Pairs of close lanes pin down the edges: a gift is reached at 1.8 but missed at 1.6, and the
// taker on the right is still reached at -1.7 but missed at -1.9. The lanes at 0 and 0.3 to either
// side pass between the two gifts.
INSTANTIATE_TEST_SUITE_P(
    Lanes, GateLane,
    testing::Values(LaneCase{&kGifts, 2.9f, 0}, LaneCase{&kGifts, 1.8f, 0},
                    LaneCase{&kGifts, 1.6f, -1}, LaneCase{&kGifts, -2.9f, 1},
                    LaneCase{&kGifts, 0.0f, -1}, LaneCase{&kGifts, 0.3f, -1},
                    LaneCase{&kGifts, -0.3f, -1}, LaneCase{&kTaker, 0.0f, 0},
                    LaneCase{&kTaker, 2.9f, 0}, LaneCase{&kTaker, -1.7f, 0},
                    LaneCase{&kTaker, -1.9f, -1}, LaneCase{&kTaker, -2.9f, -1}),
    [](const auto& info) {
      // The prefix keeps the names unique, since the lanes 0, 2.9 and -2.9 occur with both lists.
      return CaseName(info.param.items == &kTaker ? "taker_lane" : "gifts_lane", info.param.lane);
    });

TEST(TrackTemplates, GateIsWiredAndLabelledFromItsItem) {
  Track track;
  GameObject& right = track.Built(0);
  GameObject& left = track.Built(1);
  const Gate& gate = *right.GetComponent<Gate>();
  // Stops the test before the pointers are followed below.
  ASSERT_TRUE(gate.positive && gate.negative && gate.model && gate.collectAreaMesh);
  EXPECT_EQ(gate.people.size(), 3u);
  EXPECT_EQ(gate.collectAreaMesh->gameObject().tag(), "Multiplier");
  EXPECT_TRUE(gate.model->transform().FindDescendant("Table"));
  // The labels are read after a frame has run, when the gates have had the chance to write them.
  // The left gate's item holds 9 and 4, and its label shows the second number.
  track.w.Step();
  EXPECT_EQ(right.transform().FindDescendant("Label")->gameObject().GetComponent<TextMesh>()->text,
            "+9");
  EXPECT_EQ(left.transform().FindDescendant("Label")->gameObject().GetComponent<TextMesh>()->text,
            "+4");
  EXPECT_TRUE(gate.positive->activeSelf());
  // The left gate's area is the right one's mirrored across the centre line.
  const Vec3 rightArea = gate.collectAreaMesh->transform().position();
  const Vec3 leftArea = left.GetComponent<Gate>()->collectAreaMesh->transform().position();
  // The middle of the area lies halfway between the gift's inner edge and the edge of the track,
  // as it does when the area spans exactly that strip.
  EXPECT_NEAR(rightArea.x, (kGiftInnerEdge + kTrackHalfWidth) / 2, 1e-4f);
  EXPECT_NEAR(leftArea.x, -rightArea.x, 1e-4f);
}

TEST(TrackTemplates, FurnisherReceivesEveryGateTable) {
  TestWorld w;
  int furnished = 0;
  // The callback captures the counter by reference, so the counter has to outlive the
  // instantiating of the template.
  const Template gate = GateTemplate([&furnished](GameObject& table) {
    EXPECT_EQ(table.name(), "Table");
    ++furnished;
  });
  w->Instantiate(gate);
  w->Instantiate(gate);
  // The callback runs when a gate is instantiated, not when the template is made: one template
  // used twice gives two calls.
  EXPECT_EQ(furnished, 2);
}

TEST(TrackTemplates, BarTableAreaIsFourLevelsAboveItsTrigger) {
  TestWorld w;
  GameObject& root = w->Instantiate(BarTableTemplate());
  std::vector<BarTable*> bars;
  root.GetComponentsInChildren(bars);
  ASSERT_EQ(bars.size(), 1u);
  GameObject& trigger = bars[0]->gameObject();
  EXPECT_EQ(trigger.tag(), "Bar");
  ASSERT_NE(trigger.GetComponent<BoxCollider>(), nullptr);
  EXPECT_TRUE(trigger.GetComponent<BoxCollider>()->isTrigger);
  Transform* ancestor = &trigger.transform();
  // Climbs four parents from the trigger. The null check ends the climb early in a shallower
  // hierarchy, and the assertion below then fails instead of a null pointer being followed.
  for (int i = 0; i < 4 && ancestor; ++i) ancestor = ancestor->parent();
  ASSERT_EQ(ancestor, &root.transform());
  Area* area = root.GetComponentInChildren<Area>();
  ASSERT_NE(area, nullptr);
  EXPECT_TRUE(area->mesh);
  w.Step();
  // No item has configured this table, so the -2 has to come from the piece itself.
  EXPECT_EQ(bars[0]->additionalStackCount, -2);
}

TEST(TrackTemplates, GuestsSitAtTheBarTablesAndTheGateTables) {
  TestWorld tw;
  const struct {
    Template piece;
    std::size_t guests;
  } cases[] = {{BarTableTemplate(), 2}, {GateTemplate(), 1}};
  for (const auto& c : cases) {
    GameObject& piece = tw->Instantiate(c.piece);
    std::vector<SittingPeople*> guests;
    // The search starts at this piece, so the guests of the piece from the previous round, still
    // in the same world, are not counted.
    piece.GetComponentsInChildren(guests);
    EXPECT_EQ(guests.size(), c.guests) << c.piece.name;
    // Long enough for the guests to have arrived in their resting state, whatever they play first.
    tw.StepSeconds(6.1);
    for (SittingPeople* guest : guests) {
      ASSERT_TRUE(guest->animator) << c.piece.name;
      EXPECT_EQ(guest->animator->currentState(), "SitIdle") << c.piece.name;
    }
  }
}

TEST(TrackTemplates, TriggersCarryTheTagsTheStackManagerReads) {
  TestWorld w;
  GameObject& diamond = w->Instantiate(DiamondTemplate());
  EXPECT_EQ(diamond.tag(), "Collectible");
  EXPECT_NE(diamond.GetComponent<Collectible>(), nullptr);

  GameObject& end = w->Instantiate(LevelEndTemplate());
  // The component is searched for below the root, and tag and trigger are checked on the object
  // that carries it; the diamond, the obstacle and the jump ramp have their tags on the root.
  LevelEnd* levelEnd = end.GetComponentInChildren<LevelEnd>();
  ASSERT_NE(levelEnd, nullptr);
  EXPECT_EQ(levelEnd->gameObject().tag(), "LevelEnd");
  EXPECT_TRUE(levelEnd->gameObject().GetComponent<BoxCollider>()->isTrigger);

  GameObject& obstacle = w->Instantiate(ObstacleTemplate(4));
  EXPECT_EQ(obstacle.tag(), "Obstacle");
  // The value given to the template has to come back from the component.
  EXPECT_EQ(obstacle.GetComponent<Obstacle>()->GetValue(), 4);

  GameObject& jump = w->Instantiate(JumpRampTemplate());
  EXPECT_EQ(jump.tag(), "JumpRamp");
  const JumpRamp& ramp = *jump.GetComponent<JumpRamp>();
  ASSERT_TRUE(ramp.rampMesh);
  EXPECT_TRUE(ramp.rampMesh->sharedMaterial()->HasProperty("_Shininess"));
}

TEST(TrackTemplates, RampAndGroundPiecesSetThemselvesUp) {
  TestWorld w;
  GameObject& rampObject = w->Instantiate(RampTemplate(12));
  // The arguments stand for the left and right halves: the left one becomes a gap with its gap
  // object shown, while the right one stays solid ground with its gap object hidden.
  GameObject& ground = w->Instantiate(GroundWithGapsTemplate(true, false));
  w.Step();
  const Ramp& ramp = *rampObject.GetComponent<Ramp>();
  EXPECT_FLOAT_EQ(ramp.straightPart->transform().localScale().z, 8);  // 12 from the start
  const Ground& pieces = *ground.GetComponent<Ground>();
  EXPECT_EQ(pieces.leftGround->tag(), "Gap");
  EXPECT_TRUE(pieces.leftGap->activeSelf());
  EXPECT_EQ(pieces.rightGround->tag(), "Ground");
  EXPECT_FALSE(pieces.rightGap->activeSelf());
  // The halves cover the track from edge to edge.
  EXPECT_NEAR(pieces.leftGround->transform().TransformPoint({kTrackHalfWidth, 0, 0}).x,
              -kTrackHalfWidth, 1e-4f);
}

TEST(TrackTemplates, FloorAndBorderStretchFromTheStartOfTheTrack) {
  Track track;
  const GameObject& floor = *track.spawner.ground;
  const GameObject& border = *track.spawner.border;
  EXPECT_EQ(floor.transform().position().z, kTrackStart);
  // The farther gift is at 14, so the level ends at 14 + 25 = 39. The floor adds 50 to that and
  // the border 55, giving 89 and 94.
  EXPECT_EQ(floor.transform().localScale(), Vec3(2 * kTrackHalfWidth, 1, 39 + 50));
  EXPECT_EQ(border.transform().localScale().z, 39 + 55);
  EXPECT_EQ(floor.layer(), kGroundLayer);
  EXPECT_TRUE(track.spawner.outerGround);
}

}  // namespace
}  // namespace sr
