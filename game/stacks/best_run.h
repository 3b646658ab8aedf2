#pragma once

#include <vector>

namespace sr {

class Gate;
class World;

// How far the runner reaches across the track, in world units.
struct RunnerReach {
  float laneHalfWidth = 0;    // the runner's middle keeps within this of the centre line
  float runnerHalfWidth = 0;  // from its middle to the edge of what touches the track's objects
};

// The plates of the two hands, as the plate rules move them.
struct HandCounts {
  int right = 0;
  int left = 0;
  int total() const { return right + left; }
  bool operator==(const HandCounts&) const = default;
};

// One stretch of the track as the plates meet it: a row of gates the runner may choose
// one of, or a bar table; passed by when `passable` and it is not worth meeting.
struct TrackRow {
  std::vector<const Gate*> gates;  // a bar table's row has none
  int barChange = 0;               // a bar table's signed plate change
  bool passable = true;
};

// Gifts go one at a time to the hand with fewer plates, the right one on a tie, none to a full
// hand; a loss comes from the fuller hand, as far as it holds plates.
HandCounts Gain(HandCounts hands, int plates);
HandCounts Loss(HandCounts hands, int plates);

// The most plates a run can carry past `rows`, met in order from `start`: of each row of gates
// the best one or none, every bar table that cannot be passed by. A choice that empties both
// hands ends the run there. 0 when every way loses.
int BestPlates(HandCounts start, const std::vector<TrackRow>& rows);

// The rows of the level built in `world`, in the order the runner meets them: gates a stride
// apart or less share a row (a gate and its partner), and a row can be passed by when the
// runner fits somewhere across the lane clear of every trigger in it. Obstacles and gaps
// are left out: a player steers round them, and they only take.
std::vector<TrackRow> ReadTrackRows(World& world, RunnerReach reach);

}  // namespace sr
