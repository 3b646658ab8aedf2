#include "app/lane_choice.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace sr {
namespace {

constexpr float kBodyDepth = 0.5f;     // the runner's half-length along the track, world units
constexpr float kTakerMargin = 0.3f;   // room it keeps from a gate that takes plates
constexpr float kGiftOverlap = 0.2f;   // how far into a gift's area it goes to be sure of it
constexpr float kLookAhead = 40;       // world units of track read ahead
constexpr float kLaneStep = 0.2f;      // spacing of the lanes it weighs, world units
constexpr float kTakerCost = 1000;     // a taker outweighs every gift it could lead to
// What a unit of sideways shift costs, the more the later it comes: of two equal ways, it
// takes the one that moves least and soonest, as a player heads early for the gate they want.
constexpr float kShiftCost = 0.0005f;
constexpr float kPartnerReach = 8;     // a partner gate stands up to 7.5 further on
// The careless player now and then stops paying attention for a few gates in a row.
constexpr int kLapsePercent = 10;      // its chance, at a gate, of a lapse beginning
constexpr int kLapseGates = 3;         // gates a lapse lasts
constexpr int kMaxGates = 8;           // the nearest gates it plans through
constexpr int kMaxLanes = 32;
constexpr int kHazardMistakePercent = 20;  // its chance of taking a barrier or gap wrongly

// What passing a gate in `lane` is worth: its plates when it gives, a heavy cost when it
// takes, nothing when the runner goes by.
float Worth(const GateAhead& gate, float lane, float halfWidth) {
  if (gate.gain > 0)
    return lane + halfWidth - kGiftOverlap > gate.xMin && lane - halfWidth + kGiftOverlap < gate.xMax
               ? static_cast<float>(gate.gain)
               : 0;
  const bool touches = lane + halfWidth + kTakerMargin > gate.xMin &&
                       lane - halfWidth - kTakerMargin < gate.xMax;
  return touches ? static_cast<float>(gate.gain) - kTakerCost : 0;
}

// Where along the track a gate is passed in its lane: a gift once, level with its middle,
// where the runner is sure of it; any other from the first moment it could touch to the last.
float Reached(const GateAhead& gate) {
  return gate.gain > 0 ? (gate.zMin + gate.zMax) / 2 : gate.zMin - kBodyDepth;
}
float Left(const GateAhead& gate) {
  return gate.gain > 0 ? (gate.zMin + gate.zMax) / 2 : gate.zMax + kBodyDepth;
}

}  // namespace

float CarefulLane(const std::vector<GateAhead>& gates, const RunnerOnTrack& runner) {
  // The gates still ahead, nearest first.
  std::array<const GateAhead*, kMaxGates> ahead{};
  int count = 0;
  for (const GateAhead& gate : gates) {
    if (gate.zMax + kBodyDepth < runner.z || gate.zMin > runner.z + kLookAhead) continue;
    int at = 0;
    if (count < kMaxGates) at = count++;
    else if (Reached(gate) < Reached(*ahead[kMaxGates - 1])) at = kMaxGates - 1;
    else continue;
    for (; at > 0 && Reached(*ahead[at - 1]) > Reached(gate); --at) ahead[at] = ahead[at - 1];
    ahead[at] = &gate;
  }
  const float edge = std::max(0.0f, runner.laneEdge);
  const float here = std::clamp(runner.x, -edge, edge);
  if (count == 0) return here;

  // The lanes it weighs: evenly across, and the one it is in.
  std::array<float, kMaxLanes> lanes{};
  int laneCount = 0;
  lanes[laneCount++] = here;
  const float spacing = std::max(kLaneStep, 2 * edge / (kMaxLanes - 2));
  const int steps = static_cast<int>(2 * edge / spacing + 1e-3f);
  for (int step = 0; step <= steps; ++step) lanes[laneCount++] = -edge + spacing * step;

  // Best worth from each gate on, passing it in each lane, over the ways the runner can
  // follow: between two gates it can shift by `sideways` per unit of run between them.
  std::array<std::array<float, kMaxLanes>, kMaxGates> best{};
  for (int i = count - 1; i >= 0; --i) {
    const bool last = i + 1 == count;
    const float room =
        last ? 0 : runner.sideways * std::max(0.0f, Reached(*ahead[i + 1]) - Left(*ahead[i]));
    const float shiftCost = kShiftCost * static_cast<float>(i + 2);
    for (int k = 0; k < laneCount; ++k) {
      float next = last ? 0 : -std::numeric_limits<float>::infinity();
      for (int j = 0; !last && j < laneCount; ++j) {
        const float shift = std::fabs(lanes[j] - lanes[k]);
        if (shift <= room + 1e-4f) next = std::max(next, best[i + 1][j] - shiftCost * shift);
      }
      best[i][k] = Worth(*ahead[i], lanes[k], runner.halfWidth) + next;
    }
  }
  const float room = runner.sideways * std::max(0.0f, Reached(*ahead[0]) - runner.z) + spacing / 2;
  int chosen = 0;
  float chosenWorth = -std::numeric_limits<float>::infinity();
  for (int k = 0; k < laneCount; ++k) {
    const float shift = std::fabs(lanes[k] - here);
    const float worth = best[0][k] - kShiftCost * shift;
    if (shift <= room && worth > chosenWorth) {
      chosen = k;
      chosenWorth = worth;
    }
  }
  return lanes[chosen];
}

void CarelessHabits::StartAttempt() {
  judgedGateZ_ = -1;
  lapseGates_ = 0;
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

float CarelessHabits::Lane(float careful, const std::vector<GateAhead>& gates,
                           const RunnerOnTrack& runner) {
  if (runner.z < mistakeUntilZ_) return mistakeLane_;
  const GateAhead* nearest = nullptr;
  for (const GateAhead& gate : gates)
    if (gate.zMin > runner.z + kBodyDepth && (!nearest || gate.zMin < nearest->zMin))
      nearest = &gate;
  if (!nearest || nearest->zMin == judgedGateZ_) return careful;
  judgedGateZ_ = nearest->zMin;
  if (lapseGates_ > 0) --lapseGates_;
  else if (random_.Range(0, 100) < kLapsePercent) lapseGates_ = kLapseGates - 1;
  else return careful;
  // Misjudged: the worst of the nearest gate and its partner looks like the best, and a lone
  // gift is let go by.
  const GateAhead* worst = nearest;
  bool alone = true;
  for (const GateAhead& gate : gates) {
    if (&gate == nearest || gate.zMin <= runner.z + kBodyDepth ||
        gate.zMin >= nearest->zMin + kPartnerReach)
      continue;
    alone = false;
    if (gate.gain < worst->gain) worst = &gate;
  }
  const float edge = std::max(0.0f, runner.laneEdge);
  const float through = std::clamp((worst->xMin + worst->xMax) / 2, -edge, edge);
  mistakeLane_ = alone && worst->gain > 0 ? (through > 0 ? -edge : edge) : through;
  mistakeUntilZ_ = worst->zMax + kBodyDepth;
  return mistakeLane_;
}

}  // namespace sr
