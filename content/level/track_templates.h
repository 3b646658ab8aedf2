#pragma once

#include <functional>
#include <vector>

#include "game/level/gate.h"
#include "platform/core/world.h"

namespace sr {

class Spawner;

// Furnishes a gate's "Table" (its origin is the table top, where a pile would stand), for
// example with the table stack that shows the plates the gate offers.
using TableFurnisher = std::function<void(GameObject& table)>;

// A gate from the edge of the track: frame, positive and negative panels, three figures, the
// collect area (tag "Multiplier"), the label with its amount, and its table. One that gives
// plates reaches in to kGiftInnerEdge from the centre line; one that takes them, kTakerReach
// past it. `type` and `modifier` are the authored values a gate placed
// by hand keeps; a gate built from a layout takes its item's.
Template GateTemplate(TableFurnisher furnishTable = {}, Gate::Type type = Gate::Type::Adder,
                      float modifier = 6);
// A diamond on the centre line (tag "Collectible").
Template DiamondTemplate();
// A bar table on the centre line with its coloured floor area; its trigger (tag "Bar") spans
// the track and sits four levels below the object that holds the area.
Template BarTableTemplate(float modifier = -2);
// The finish line across the track (tag "LevelEnd").
Template LevelEndTemplate();

// Hand-placed pieces for authored scenes.
// A barrier that knocks `plates` off the fuller hand (tag "Obstacle"), `width` wide.
Template ObstacleTemplate(int plates = 3, float width = 3);
// A launch ramp (tag "JumpRamp") that flashes when used and throws the character runner up
// and on, over a gap.
Template JumpRampTemplate(float width = 4);
// A ramp up to a straight run reaching `length` from the ramp's start (at least 5 long),
// with a small hop off its far end.
Template RampTemplate(int length = 12, float width = 5);
// A blade on a post (tag "Blade") that makes one turn when the runner is 45 units before it,
// sweeping away the obstacles within 5 units of the post, and rests along the track after.
Template BladeTemplate();
// A 10-long piece of floor whose halves can be gaps.
Template GroundWithGapsTemplate(bool leftGap, bool rightGap);

// The level's stretched pieces, each placed where the track begins.
Template FloorTemplate();
Template OuterFloorTemplate();
Template BorderTemplate();

// The item templates by a layout's objectIndex. The generator uses the first three; the rest
// are placed by hand-made sections and shared layouts.
enum TrackTemplate : int {
  kGateIndex = 0,
  kDiamondIndex = 1,
  kBarTableIndex = 2,
  kObstacleIndex = 3,      // value: plates it knocks off
  kBladeIndex = 4,
  kJumpRampIndex = 5,
  kRampIndex = 6,          // value: length of its run from the ramp's start
  kLeftGapIndex = 7,       // a 10-long piece of floor whose left half is a gap
  kRightGapIndex = 8,
  kBothGapsIndex = 9,
  kTrackTemplateCount = 10,
};
std::vector<Template> SpawnTemplates(TableFurnisher furnishTable = {});

// The level's track in `world`: the floor, the outer floor, the side border and a "Spawner"
// holding the item and level-end templates, ready to generate and build a level.
Spawner& BuildTrack(World& world, TableFurnisher furnishTable = {});

}  // namespace sr
