#include "game/stacks/best_run.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "game/level/bar_table.h"
#include "game/level/gate.h"
#include "game/stacks/stack_manager.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"

namespace sr {
namespace {

// A gate and its partner stand up to 7.5 apart; the next row comes 10 or more after the first.
constexpr float kRowStride = 8;  // world units along the track
// Ways through the track followed at once: far more than real levels make, few enough that
// a hostile layout cannot make a win slow.
constexpr std::size_t kMostWays = 2048;

// The stretch of x, in world units, that the triggers tagged `tag` under `root` cover.
bool TriggerSpan(GameObject& root, std::string_view tag, std::pair<float, float>& span) {
  std::vector<BoxCollider*> boxes;
  root.GetComponentsInChildren(boxes);
  span = {1e9f, -1e9f};
  for (const BoxCollider* box : boxes) {
    if (!box->isTrigger || !box->gameObject().CompareTag(tag)) continue;
    const Vec3 half = box->size * 0.5f;
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 local = box->center + Vec3{corner & 1 ? half.x : -half.x,
                                            corner & 2 ? half.y : -half.y,
                                            corner & 4 ? half.z : -half.z};
      const float x = box->transform().TransformPoint(local).x;
      span.first = std::min(span.first, x);
      span.second = std::max(span.second, x);
    }
  }
  return span.first <= span.second;
}

struct Piece {
  float z;
  std::pair<float, float> span;  // world x a touch starts from, the runner's width added
  const Gate* gate;
  int barChange;
};

// Whether some place across the lane keeps the runner clear of every span.
bool FitsBetween(std::vector<std::pair<float, float>> spans, float lane) {
  std::sort(spans.begin(), spans.end());
  float free = -lane;  // the leftmost place not yet known to touch
  for (const auto& [lo, hi] : spans) {
    if (lo >= free) break;
    free = std::max(free, hi);
  }
  return free <= lane;
}

void Keep(std::vector<HandCounts>& ways, HandCounts hands) {
  if (hands.total() > 0) ways.push_back(hands);
}

// Plates a change of `change` takes, saturating: an absurd amount must not wrap into a gift.
int Taken(int change) {
  if (change >= 0) return 0;
  return change == INT_MIN ? INT_MAX : -change;
}

}  // namespace

HandCounts Gain(HandCounts hands, int plates) {
  if (plates <= 0) return hands;
  const int catchUp = std::min(plates, std::abs(hands.right - hands.left));
  (hands.left < hands.right ? hands.left : hands.right) += catchUp;
  plates -= catchUp;
  // Level hands take turns, the right first.
  hands.right = std::min(hands.right + plates - plates / 2, kMostPlatesInHand);
  hands.left = std::min(hands.left + plates / 2, kMostPlatesInHand);
  return hands;
}

HandCounts Loss(HandCounts hands, int plates) {
  if (plates <= 0) return hands;
  int& fuller = hands.left > hands.right ? hands.left : hands.right;
  fuller -= std::min(plates, fuller);
  return hands;
}

int BestPlates(HandCounts start, const std::vector<TrackRow>& rows) {
  std::vector<HandCounts> ways{start}, next;
  for (const TrackRow& row : rows) {
    next.clear();
    for (const HandCounts& hands : ways) {
      if (row.passable) Keep(next, hands);
      if (row.gates.empty() && !row.passable) Keep(next, Loss(hands, Taken(row.barChange)));
      const int lower = std::min(hands.right, hands.left);
      for (const Gate* gate : row.gates) {
        const int n = std::min(gate->CalculateAdditionalStackCount(lower), kMostPlatesAGateGives);
        Keep(next, n >= 1 ? Gain(hands, n) : Loss(hands, Taken(n)));
      }
    }
    std::sort(next.begin(), next.end(), [](const HandCounts& a, const HandCounts& b) {
      return a.total() != b.total() ? a.total() > b.total() : a.right > b.right;
    });
    next.erase(std::unique(next.begin(), next.end()), next.end());
    if (next.size() > kMostWays) next.resize(kMostWays);
    std::swap(ways, next);
    if (ways.empty()) return 0;
  }
  return ways.front().total();
}

std::vector<TrackRow> ReadTrackRows(World& world, RunnerReach reach) {
  const float lane = reach.laneHalfWidth;
  const float r = reach.runnerHalfWidth;
  std::vector<Piece> pieces;
  auto add = [&](GameObject& root, std::string_view tag, const Gate* gate, int barChange) {
    std::pair<float, float> span;
    if (!TriggerSpan(root, tag, span)) return;
    span = {span.first - r, span.second + r};
    // Out of the runner's reach, it is never met.
    if (span.second <= -lane || span.first >= lane) return;
    pieces.push_back({root.transform().position().z, span, gate, barChange});
  };
  std::vector<Gate*> gates;
  world.FindObjectsOfType(gates);
  for (Gate* gate : gates) add(gate->gameObject(), "Multiplier", gate, 0);
  std::vector<BarTable*> bars;
  world.FindObjectsOfType(bars);
  for (BarTable* bar : bars) add(bar->gameObject(), "Bar", nullptr, bar->additionalStackCount);
  std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) { return a.z < b.z; });

  std::vector<TrackRow> rows;
  std::vector<std::pair<float, float>> spans;
  for (std::size_t i = 0; i < pieces.size();) {
    TrackRow row;
    spans.clear();
    if (!pieces[i].gate) {
      row.barChange = pieces[i].barChange;
      spans.push_back(pieces[i++].span);
    } else {
      const float rowStart = pieces[i].z;
      for (; i < pieces.size() && pieces[i].gate && pieces[i].z < rowStart + kRowStride; ++i) {
        row.gates.push_back(pieces[i].gate);
        spans.push_back(pieces[i].span);
      }
    }
    row.passable = FitsBetween(spans, lane);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace sr
