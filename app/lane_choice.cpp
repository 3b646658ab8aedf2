#include "app/lane_choice.h"

#include <algorithm>
#include <limits>

namespace sr {
namespace {

// A gate's collect area reaches 1 from the centre line and the runner is 1.2 wide, so the
// runner touches a gate once it is this far out on the gate's side.
constexpr float kTouchingX = 0.4f;
constexpr float kGateReach = 1.4f;    // along z, from a gate to where the runner touches it
constexpr float kLeaveDistance = 3;   // world units of run the runner needs to get out of a lane
constexpr float kApproach = 6;        // world units before a gate the runner heads out to it
constexpr float kLookAhead = 30;      // world units of track read ahead
constexpr float kPartnerReach = 8;    // a partner gate stands up to 7.5 further on
constexpr int kMistakePercent = 25;   // the careless player's chance of misjudging a gate
constexpr int kHazardMistakePercent = 20;  // and a barrier or gap of an obstacle course

bool SameSide(const GateAhead& gate, float side) {
  return (gate.x > 0) == (side > 0);
}

// Whether a gate that takes plates stands on `side` anywhere the runner would be there.
bool Harmed(const std::vector<GateAhead>& gates, float side, float fromZ, float toZ) {
  return std::any_of(gates.begin(), gates.end(), [&](const GateAhead& gate) {
    return gate.gain < 0 && SameSide(gate, side) && gate.z + kGateReach > fromZ &&
           gate.z - kGateReach < toZ;
  });
}

}  // namespace

float CarefulLane(const std::vector<GateAhead>& gates, float runnerZ) {
  // Gifts the runner can take safely: out from kApproach before the gate until it is clear.
  std::vector<const GateAhead*> gifts;
  for (const GateAhead& gate : gates) {
    if (gate.gain <= 0 || gate.z + kGateReach < runnerZ || gate.z > runnerZ + kLookAhead) continue;
    const float side = gate.x > 0 ? 1.0f : -1.0f;
    const float out = gate.z - kGateReach - kApproach;
    if (!Harmed(gates, side, std::max(runnerZ, out), gate.z + kGateReach + kLeaveDistance))
      gifts.push_back(&gate);
  }
  if (gifts.empty()) return 0;
  // The nearest; of it and a partner beside it, the larger.
  const GateAhead* nearest =
      *std::min_element(gifts.begin(), gifts.end(), [](auto* a, auto* b) { return a->z < b->z; });
  const GateAhead* best = nearest;
  for (const GateAhead* gift : gifts)
    if (gift->z < nearest->z + kPartnerReach && gift->gain > best->gain) best = gift;
  // Out on the side only from shortly before the gate: what stands there earlier is not checked.
  if (runnerZ < best->z - kGateReach - kApproach) return 0;
  return best->x > 0 ? kLaneEdge : -kLaneEdge;
}

void CarelessHabits::StartAttempt() {
  judgedGateZ_ = -1;
  mistakeUntilZ_ = -1;
  judgedAny_ = false;
}

void CarelessHabits::JudgeHazards(const std::vector<float>& hazards, std::vector<float>& misjudged) {
  if (!judgedAny_) misjudged.clear();
  for (const float at : hazards) {
    if (judgedAny_ && at <= judgedHazardZ_) continue;
    judgedAny_ = true;
    judgedHazardZ_ = at;
    if (random_.Range(0, 100) < kHazardMistakePercent) misjudged.push_back(at);
  }
}

float CarelessHabits::Lane(float careful, const std::vector<GateAhead>& gates, float runnerZ) {
  if (runnerZ < mistakeUntilZ_) return mistakeLane_;
  const GateAhead* nearest = nullptr;
  for (const GateAhead& gate : gates)
    if (gate.z > runnerZ + kGateReach && (!nearest || gate.z < nearest->z)) nearest = &gate;
  if (!nearest || nearest->z == judgedGateZ_) return careful;
  judgedGateZ_ = nearest->z;
  if (random_.Range(0, 100) >= kMistakePercent) return careful;
  // Misjudged: the worst gate of the nearest pair looks like the best.
  const GateAhead* worst = nearest;
  for (const GateAhead& gate : gates)
    if (gate.z > runnerZ + kGateReach && gate.z < nearest->z + kPartnerReach &&
        gate.gain < worst->gain)
      worst = &gate;
  mistakeLane_ = worst->x > 0 ? kLaneEdge : -kLaneEdge;
  mistakeUntilZ_ = worst->z + kGateReach;
  return mistakeLane_;
}

}  // namespace sr
