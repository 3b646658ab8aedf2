#include "game/stacks/best_run.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <tuple>
#include <utility>

#include "game/level/bar_table.h"
#include "game/level/gate.h"
#include "game/stacks/stack_manager.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"

namespace sr {
namespace {

// Ways across the track followed at once: far more than real levels make, few enough that
// a hostile layout cannot make a win slow.
constexpr std::size_t kMostWays = 64;
// Ways one stretch of run may branch into before the search stops branching there.
constexpr std::size_t kMostBranches = 4 * kMostWays;

struct Extent {
  float xMin = 1e30f, xMax = -1e30f;
  float zMin = 1e30f, zMax = -1e30f;
};

// Where the triggers tagged `tag` under `root` stand in the world.
bool TriggerExtent(GameObject& root, std::string_view tag, Extent& out) {
  std::vector<BoxCollider*> boxes;
  root.GetComponentsInChildren(boxes);
  out = {};
  for (const BoxCollider* box : boxes) {
    if (!box->isTrigger || !box->gameObject().CompareTag(tag)) continue;
    const Vec3 half = box->size * 0.5f;
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 local = box->center + Vec3{corner & 1 ? half.x : -half.x,
                                            corner & 2 ? half.y : -half.y,
                                            corner & 4 ? half.z : -half.z};
      const Vec3 at = box->transform().TransformPoint(local);
      out.xMin = std::min(out.xMin, at.x);
      out.xMax = std::max(out.xMax, at.x);
      out.zMin = std::min(out.zMin, at.z);
      out.zMax = std::max(out.zMax, at.z);
    }
  }
  return out.xMin <= out.xMax;
}

// Plates a change of `change` takes, saturating: an absurd amount must not wrap into a gift.
int Taken(int change) {
  if (change >= 0) return 0;
  return change == INT_MIN ? INT_MAX : -change;
}

// What touching `piece` does to `hands`, as the stack manager applies it; false once both
// hands are empty, which ends the run.
bool Touch(const TrackPiece& piece, HandCounts& hands) {
  if (const Gate* gate = piece.gate) {
    const int lower = std::min(hands.right, hands.left);
    const int n = std::min(gate->CalculateAdditionalStackCount(lower), kMostPlatesAGateGives);
    hands = n >= 1 ? Gain(hands, n) : Loss(hands, Taken(n));
  } else {
    hands = Loss(hands, Taken(piece.barChange));
  }
  return hands.total() > 0;
}

// Whether hands holding at least as many plates, each against each, stay so whatever comes:
// so unless a gate takes more from a fuller lower hand (a divider, or a multiplier below one).
bool MoreStaysAhead(const std::vector<TrackPiece>& pieces) {
  for (const TrackPiece& piece : pieces) {
    const Gate* gate = piece.gate;
    if (gate && (gate->type == Gate::Type::Divider ||
                 (gate->type == Gate::Type::Multiplier && !(gate->modifier >= 1))))
      return false;
  }
  return true;
}

// The fuller and the lower hand: which hand is which never changes what the rules do.
std::pair<int, int> Sorted(HandCounts hands) {
  return {std::max(hands.right, hands.left), std::min(hands.right, hands.left)};
}

// One way along the track so far: its hands, which of the pieces beside the runner now it has
// touched, and where across the track it can be.
struct Way {
  HandCounts hands;
  std::uint64_t touched = 0;  // by the pieces' slots
  float lo = 0, hi = 0;
};

// Every way the runner can steer, followed along the track piece by piece.
class Search {
 public:
  Search(const std::vector<TrackPiece>& pieces, const RunnerReach& reach)
      : pieces_(pieces),
        lane_(std::max(0.0f, reach.laneHalfWidth)),
        sideways_(std::max(0.0f, reach.sideways)),
        ahead_(MoreStaysAhead(pieces)) {}

  void Start(HandCounts hands, float x) {
    const float at = std::clamp(x, -lane_, lane_);
    ways_.push_back({hands, 0, at, at});
  }
  bool lost() const { return ways_.empty(); }
  int Best() const {
    int best = 0;
    for (const Way& way : ways_) best = std::max(best, way.hands.total());
    return best;
  }

  // `length` further along the track: every way spreads as far across as the runner steers,
  // clear of the pieces beside it or touching them.
  void Run(float length) {
    const float reach = sideways_ * length;
    if (!(reach > 0)) return;
    next_.clear();
    for (const Way& way : ways_) Spread(way, reach);
    std::swap(ways_, next_);
    Tidy();
  }

  // A piece the runner comes level with: every way over it touches it, the others pass by.
  // Beyond 64 pieces side by side, the rest are left out.
  void Enter(std::size_t index) {
    if (used_ == ~std::uint64_t{0}) return;
    const int slot = std::countr_one(used_);
    used_ |= std::uint64_t{1} << slot;
    beside_.push_back({index, slot});
    const TrackPiece& piece = pieces_[index];
    next_.clear();
    for (const Way& way : ways_) {
      if (!(way.hi > piece.xFrom && way.lo < piece.xTo)) {
        next_.push_back(way);
        continue;
      }
      if (way.lo <= piece.xFrom) next_.push_back({way.hands, way.touched, way.lo, piece.xFrom});
      if (way.hi >= piece.xTo) next_.push_back({way.hands, way.touched, piece.xTo, way.hi});
      Way over{way.hands, way.touched | std::uint64_t{1} << slot, std::max(way.lo, piece.xFrom),
               std::min(way.hi, piece.xTo)};
      if (Touch(piece, over.hands)) next_.push_back(over);
    }
    std::swap(ways_, next_);
    Tidy();
  }

  // A piece now behind the runner: touched or not, it makes no more difference.
  void Leave(std::size_t index) {
    const auto it = std::find_if(beside_.begin(), beside_.end(),
                                 [index](const Beside& b) { return b.piece == index; });
    if (it == beside_.end()) return;
    const std::uint64_t bit = std::uint64_t{1} << it->slot;
    used_ &= ~bit;
    beside_.erase(it);
    for (Way& way : ways_) way.touched &= ~bit;
    Tidy();
  }

 private:
  struct Beside {
    std::size_t piece;
    int slot;
  };

  bool Touched(const Way& way, const Beside& b) const { return way.touched >> b.slot & 1; }

  void Spread(const Way& way, float reach) {
    // The stretch across the track the way can cover without touching anything new.
    float lo = -lane_, hi = lane_;
    for (const Beside& b : beside_) {
      if (Touched(way, b)) continue;
      const TrackPiece& piece = pieces_[b.piece];
      if (piece.xTo <= way.lo) lo = std::max(lo, piece.xTo);
      else if (piece.xFrom >= way.hi) hi = std::min(hi, piece.xFrom);
    }
    next_.push_back({way.hands, way.touched, std::max(lo, way.lo - reach),
                     std::min(hi, way.hi + reach)});
    if (next_.size() >= kMostBranches) return;
    if (lo > -lane_ && way.lo - reach < lo) Cross(way, lo, true, reach - (way.lo - lo));
    if (hi < lane_ && way.hi + reach > hi) Cross(way, hi, false, reach - (hi - way.hi));
  }

  // Into the pieces whose edge is at `edge`, soonest, and on with the reach left.
  void Cross(const Way& way, float edge, bool leftward, float reach) {
    Way into = way;
    into.lo = into.hi = edge;
    for (const Beside& b : beside_) {
      const TrackPiece& piece = pieces_[b.piece];
      if (Touched(way, b) || (leftward ? piece.xTo : piece.xFrom) != edge) continue;
      into.touched |= std::uint64_t{1} << b.slot;
      if (!Touch(piece, into.hands)) return;
    }
    Spread(into, reach);
  }

  bool Dominates(const Way& a, const Way& b) const {
    if (a.touched != b.touched || a.lo > b.lo || a.hi < b.hi) return false;
    const auto [aFull, aLow] = Sorted(a.hands);
    const auto [bFull, bLow] = Sorted(b.hands);
    return ahead_ ? aFull >= bFull && aLow >= bLow : aFull == bFull && aLow == bLow;
  }

  // Joins ways that differ only in where they can be, drops each that another does at least as
  // well as from everywhere it can be, and keeps those with the most plates if too many are left.
  void Tidy() {
    std::sort(ways_.begin(), ways_.end(), [](const Way& a, const Way& b) {
      return std::tuple(a.touched, Sorted(a.hands), a.lo) < std::tuple(b.touched, Sorted(b.hands), b.lo);
    });
    next_.clear();
    for (const Way& way : ways_) {
      if (!next_.empty()) {
        Way& last = next_.back();
        if (last.touched == way.touched && Sorted(last.hands) == Sorted(way.hands) &&
            way.lo <= last.hi) {
          last.hi = std::max(last.hi, way.hi);
          continue;
        }
      }
      next_.push_back(way);
    }
    // Most plates first, and of the same hands the wider first: a way is only ever beaten by
    // one before it.
    std::sort(next_.begin(), next_.end(), [](const Way& a, const Way& b) {
      return std::tuple(-a.hands.total(), a.touched, Sorted(a.hands), a.lo, -a.hi) <
             std::tuple(-b.hands.total(), b.touched, Sorted(b.hands), b.lo, -b.hi);
    });
    ways_.clear();
    for (const Way& way : next_) {
      if (ways_.size() == kMostWays) break;
      if (std::none_of(ways_.begin(), ways_.end(),
                       [&](const Way& kept) { return Dominates(kept, way); }))
        ways_.push_back(way);
    }
  }

  const std::vector<TrackPiece>& pieces_;
  float lane_;
  float sideways_;
  bool ahead_;
  std::vector<Beside> beside_;  // in the order the pieces came level
  std::uint64_t used_ = 0;      // slots of the pieces beside the runner
  std::vector<Way> ways_, next_;
};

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

int BestPlates(HandCounts start, float x, float z, const std::vector<TrackPiece>& pieces,
               const RunnerReach& reach) {
  const float lane = std::max(0.0f, reach.laneHalfWidth);
  // Only what is still ahead, within the lane and where a touch is possible at all.
  std::vector<TrackPiece> ahead;
  for (const TrackPiece& piece : pieces)
    if (piece.zTo >= z && piece.zFrom <= piece.zTo && piece.xFrom < piece.xTo &&
        piece.xTo > -lane && piece.xFrom < lane)
      ahead.push_back(piece);
  std::stable_sort(ahead.begin(), ahead.end(),
                   [](const TrackPiece& a, const TrackPiece& b) { return a.zFrom < b.zFrom; });

  struct Mark {
    float z;
    bool leaving;
    std::size_t piece;
  };
  std::vector<Mark> marks;
  marks.reserve(2 * ahead.size());
  for (std::size_t i = 0; i < ahead.size(); ++i) {
    marks.push_back({std::max(ahead[i].zFrom, z), false, i});
    marks.push_back({ahead[i].zTo, true, i});
  }
  // Pieces level at the same point are all beside the runner there.
  std::stable_sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) {
    return a.z != b.z ? a.z < b.z : !a.leaving && b.leaving;
  });

  if (start.total() <= 0) return 0;
  Search search(ahead, reach);
  search.Start(start, x);
  float at = z;
  for (const Mark& mark : marks) {
    search.Run(mark.z - at);
    at = mark.z;
    if (mark.leaving) search.Leave(mark.piece);
    else search.Enter(mark.piece);
    if (search.lost()) return 0;
  }
  return search.Best();
}

std::vector<TrackPiece> ReadTrackPieces(World& world, const RunnerReach& reach) {
  const float w = reach.runnerHalfWidth;
  const float d = reach.runnerHalfDepth;
  std::vector<TrackPiece> pieces;
  auto add = [&](GameObject& root, std::string_view tag, const Gate* gate, int barChange) {
    Extent at;
    if (TriggerExtent(root, tag, at))
      pieces.push_back({at.zMin - d, at.zMax + d, at.xMin - w, at.xMax + w, gate, barChange});
  };
  std::vector<Gate*> gates;
  world.FindObjectsOfType(gates);
  for (Gate* gate : gates) add(gate->gameObject(), "Multiplier", gate, 0);
  std::vector<BarTable*> bars;
  world.FindObjectsOfType(bars);
  for (BarTable* bar : bars) add(bar->gameObject(), "Bar", nullptr, bar->additionalStackCount);
  return pieces;
}

}  // namespace sr
