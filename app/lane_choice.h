#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/random.h"

namespace sr {

// A gate as the built-in player reads it: the stretch of track its collect area covers, and
// what it would do to the lower hand now (plates given above 0, taken below).
struct GateAhead {
  float zMin, zMax;  // world units along the track
  float xMin, xMax;  // world units across it, right of the centre line above 0
  int gain;
};

// The runner as the built-in player knows it from playing: where it is, how wide it is, how
// far out it goes, and how quickly it can change lanes.
struct RunnerOnTrack {
  float x, z;       // world units
  float halfWidth;  // of its body, world units
  float laneEdge;   // the farthest it goes from the centre line, world units
  float sideways;   // world units across the track it is sure to cover per unit of run
};

// The lane a careful player steers to: of the ways through the gates ahead that the runner
// can follow, one that passes no gate taking plates, if there is one, and gathers the most
// plates given; of equal ways, the nearest.
float CarefulLane(const std::vector<GateAhead>& gates, const RunnerOnTrack& runner);

// A player who now and then stops paying attention: at a gate, by a seeded chance, it begins
// to misjudge a few gates in a row, heading for the worst of each gate and its partner, or
// past a lone gift, until that gate is behind; and on an obstacle course, by another chance,
// it takes a barrier or a gap the wrong way. The chances run on from attempt to attempt, so a
// level lost by a mistake is played differently the next time.
class CarelessHabits {
 public:
  explicit CarelessHabits(std::uint64_t seed) : random_(seed) {}
  // A new attempt starts at the beginning of the track: no mistake carries over.
  void StartAttempt();
  float Lane(float careful, const std::vector<GateAhead>& gates, const RunnerOnTrack& runner);
  // `hazards`: where the course's hazards in sight stand along the track. Each one seen for
  // the first time may join `misjudged`, the places of those it takes the wrong way.
  void JudgeHazards(const std::vector<float>& hazards, std::vector<float>& misjudged);

 private:
  Random random_;
  float judgedHazardZ_ = 0;  // the farthest hazard judged so far
  bool judgedAny_ = false;
  float judgedGateZ_ = -1;  // the gate the last chance was taken for
  int lapseGates_ = 0;      // gates still to misjudge after the one being passed
  float mistakeLane_ = 0;
  float mistakeUntilZ_ = -1;  // world z where the mistake ends
};

}  // namespace sr
