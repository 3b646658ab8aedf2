#pragma once

#include <vector>

namespace sr {

class Gate;
class World;

// How the runner gets about the track, in world units.
struct RunnerReach {
  float laneHalfWidth = 0;    // the runner's middle keeps within this of the centre line
  float runnerHalfWidth = 0;  // from its middle to the edge of what touches the track's objects
  float runnerHalfDepth = 0;  // from its middle to the front of what touches them
  float sideways = 0;         // the most it moves across the track per unit of run
};

// The plates of the two hands, as the plate rules move them.
struct HandCounts {
  int right = 0;
  int left = 0;
  int total() const { return right + left; }
  bool operator==(const HandCounts&) const = default;
};

// A gate or bar table as the runner meets it: touched while the runner's middle is strictly
// inside (xFrom, xTo) across the track at some point of its run from zFrom to zTo.
struct TrackPiece {
  float zFrom = 0, zTo = 0;
  float xFrom = 0, xTo = 0;
  const Gate* gate = nullptr;  // none for a bar table
  int barChange = 0;           // a bar table's signed plate change
};

// Gifts go one at a time to the hand with fewer plates, the right one on a tie, none to a full
// hand; a loss comes from the fuller hand, as far as it holds plates.
HandCounts Gain(HandCounts hands, int plates);
HandCounts Loss(HandCounts hands, int plates);

// The most plates a run can carry past `pieces`, setting off with `start` from (x, z): over
// every way the runner can steer, no faster across than `reach` allows, each piece it touches
// applied once in the order it touches them. Gates a runner can reach one after the other all
// count, and so does every piece it cannot keep clear of. A touch that empties both hands
// ends that way. 0 when every way loses.
int BestPlates(HandCounts start, float x, float z, const std::vector<TrackPiece>& pieces,
               const RunnerReach& reach);

// The gates and bar tables of the level built in `world`, where a runner of `reach`'s size
// touches them. Obstacles and gaps are left out: they only take, so the best is never less.
std::vector<TrackPiece> ReadTrackPieces(World& world, const RunnerReach& reach);

}  // namespace sr
