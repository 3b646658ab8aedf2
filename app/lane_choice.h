#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/random.h"

namespace sr {

// A gate as the built-in player reads it: where its collect area stands, and what it would do
// to the lower hand now (plates given above 0, taken below).
struct GateAhead {
  float z;  // world units along the track
  float x;  // its side: right of the centre line above 0
  int gain;
};

inline constexpr float kLaneEdge = 2.9f;  // how far out the runner goes to pass through a gate

// The lane a careful player steers to: through the nearest gate that gives plates, when the
// runner can get there and out again without touching a gate that takes plates; otherwise the
// centre, which no gate reaches.
float CarefulLane(const std::vector<GateAhead>& gates, float runnerZ);

// A player who now and then misjudges a gate: at each gate, by a seeded chance, heads for a
// lane of its own choosing until that gate is behind; and on an obstacle course, by another
// chance, takes a barrier or a gap the wrong way. The chances run on from attempt to attempt,
// so a level lost by a mistake is played differently the next time.
class CarelessHabits {
 public:
  explicit CarelessHabits(std::uint64_t seed) : random_(seed) {}
  // A new attempt starts at the beginning of the track: no mistake carries over.
  void StartAttempt();
  float Lane(float careful, const std::vector<GateAhead>& gates, float runnerZ);
  // `hazards`: where the course's hazards in sight stand along the track. Each one seen for
  // the first time may join `misjudged`, the places of those it takes the wrong way.
  void JudgeHazards(const std::vector<float>& hazards, std::vector<float>& misjudged);

 private:
  Random random_;
  float judgedHazardZ_ = 0;  // the farthest hazard judged so far
  bool judgedAny_ = false;
  float judgedGateZ_ = -1;  // the gate the last chance was taken for
  float mistakeLane_ = 0;
  float mistakeUntilZ_ = -1;  // world z where the mistake ends
};

}  // namespace sr
