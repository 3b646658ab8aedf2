/*
 * Finds which bounding boxes overlap, once per step, and tells Bullet's pair cache only what
 * changed. Between steps, creating, moving and destroying proxies merely edits stored records, and
 * ray and box queries walk those records directly. calculateOverlappingPairs then copies the live
 * records into entries, sorts them along one axis, sweeps them for pairs and merges the sorted
 * result with the previous step's. The resulting order is kept, so the next sort starts from
 * nearly sorted input. Ids of destroyed proxies pass through a waiting list and become reusable
 * only at the end of that step.
 */
#include "platform/physics/sweep_broadphase.h"

#include <algorithm>

#include "platform/physics/contact_dispatcher.h"

namespace sr {

namespace {

// Gives a pair one key whichever way round it is met, with the smaller id in the high half: ids 7
// and 3 give 0x0000000300000007. Sorting keys therefore orders pairs by smaller id, then by
// larger.
std::uint64_t PairKey(int a, int b) {
  if (a > b) std::swap(a, b);
  return (std::uint64_t(std::uint32_t(a)) << 32) | std::uint32_t(b);
}

}  // namespace

SweepBroadphase::SweepBroadphase() = default;

SweepBroadphase::~SweepBroadphase() = default;

// Kinds are never removed, so an index handed out here stays valid in kindOf_ and in the entries.
// The search is linear, which relies on there being few distinct group and mask combinations.
int SweepBroadphase::KindOf(int group, int mask) {
  for (std::size_t i = 0; i < kinds_.size(); ++i)
    if (kinds_[i].group == group && kinds_[i].mask == mask) return static_cast<int>(i);
  kinds_.push_back({group, mask, {}});
  return static_cast<int>(kinds_.size()) - 1;
}

// `userPtr` must be a non-null btCollisionObject: null marks a proxy as destroyed, and the sweep
// casts the pointer back. Queries see the new proxy at once, but its pairs appear only at the next
// calculateOverlappingPairs.
btBroadphaseProxy* SweepBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                                int, void* userPtr, int collisionFilterGroup,
                                                int collisionFilterMask, btDispatcher*) {
  int id;
  if (!free_.empty()) {
    id = free_.back();
    free_.pop_back();
  } else {
    id = static_cast<int>(proxies_.size());
    proxies_.emplace_back();
    kindOf_.push_back(0);
  }
  btBroadphaseProxy& proxy = proxies_[id];
  proxy = btBroadphaseProxy(aabbMin, aabbMax, userPtr, collisionFilterGroup, collisionFilterMask);
  proxy.m_uniqueId = id;
  kindOf_[id] = KindOf(collisionFilterGroup, collisionFilterMask);
  order_.push_back(id);
  return &proxy;
}

void SweepBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  pairs_.removeOverlappingPairsContainingProxy(proxy, dispatcher);
  // Left in the sweep order and last step's pairs until the next step drops it from both:
  // a stack losing its plates one by one costs nothing per plate left. Only then is its id
  // handed out again, so none of its old pairs can look alive.
  proxy->m_clientObject = nullptr;
  dead_.push_back(proxy->m_uniqueId);
}

bool SweepBroadphase::Live(int id) const {
  return proxies_[id].m_clientObject != nullptr;
}

void SweepBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin,
                              const btVector3& aabbMax, btDispatcher*) {
  proxy->m_aabbMin = aabbMin;
  proxy->m_aabbMax = aabbMax;
}

void SweepBroadphase::OpenUp(btBroadphaseProxy* proxy, int group, int mask) {
  proxy->m_collisionFilterGroup = group;
  proxy->m_collisionFilterMask = mask;
  kindOf_[proxy->m_uniqueId] = KindOf(group, mask);
}

void SweepBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin,
                              btVector3& aabbMax) const {
  aabbMin = proxy->m_aabbMin;
  aabbMax = proxy->m_aabbMax;
}

void SweepBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                              btBroadphaseRayCallback& callback, const btVector3& aabbMin,
                              const btVector3& aabbMax) {
  btVector3 lo = rayFrom;
  btVector3 hi = rayFrom;
  lo.setMin(rayTo);
  hi.setMax(rayTo);
  lo += aabbMin;
  hi += aabbMax;
  // Proxies are visited in sweep order, not by distance, so the callback can't take the first hit
  // as the nearest.
  for (int id : order_) {
    if (!Live(id)) continue;
    const btBroadphaseProxy& p = proxies_[id];
    if (p.m_aabbMin.x() > hi.x() || p.m_aabbMax.x() < lo.x() || p.m_aabbMin.y() > hi.y() ||
        p.m_aabbMax.y() < lo.y() || p.m_aabbMin.z() > hi.z() || p.m_aabbMax.z() < lo.z())
      continue;
    // Bounds grown by the swept shape's own, so that a sweep is a ray against them.
    const btVector3 bounds[2] = {p.m_aabbMin - aabbMax, p.m_aabbMax - aabbMin};
    btScalar hit = 0;
    if (btRayAabb2(rayFrom, callback.m_rayDirectionInverse, callback.m_signs, bounds, hit, 0,
                   callback.m_lambda_max))
      callback.process(&p);
  }
}

void SweepBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                               btBroadphaseAabbCallback& callback) {
  for (int id : order_) {
    if (!Live(id)) continue;
    const btBroadphaseProxy& p = proxies_[id];
    if (TestAabbAgainstAabb2(aabbMin, aabbMax, p.m_aabbMin, p.m_aabbMax)) callback.process(&p);
  }
}

void SweepBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
  aabbMin.setValue(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
  aabbMax.setValue(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
}

void SweepBroadphase::SortEntries() {
  // Last step's order is nearly right: insertion sort, unless things jumped about.
  const std::size_t budget = 8 * entries_.size() + 64;
  // Counts places shifted. With 1000 entries the budget is 8064; past it the loop stops between
  // insertions, so the array still holds every entry once and std::sort can finish the job.
  std::size_t moves = 0;
  const int a = axis_;
  for (std::size_t i = 1; i < entries_.size() && moves <= budget; ++i) {
    const Entry e = entries_[i];
    std::size_t j = i;
    for (; j > 0 && entries_[j - 1].lo[a] > e.lo[a]; --j) entries_[j] = entries_[j - 1];
    entries_[j] = e;
    moves += i - j;
  }
  if (moves > budget)
    std::sort(entries_.begin(), entries_.end(),
              [a](const Entry& x, const Entry& y) { return x.lo[a] < y.lo[a]; });
}

// `open` holds indices into entries_, so it is valid only until they are next sorted or rebuilt.
// Bounds that just touch count as overlapping: an open entry ending at 5 meets one starting at 5,
// but is closed by one starting at 5.1.
void SweepBroadphase::Meet(const Entry& e, std::vector<int>& open) {
  const int a = axis_;
  for (std::size_t k = 0; k < open.size();) {
    const Entry& o = entries_[open[k]];
    if (o.hi[a] < e.lo[a]) {
      // Behind the sweep for good: sorted order means no later entry reaches it either.
      open[k] = open.back();
      // `k` stays put, because the entry moved into this place has not been tested yet.
      open.pop_back();
      continue;
    }
    if (o.lo[0] <= e.hi[0] && o.hi[0] >= e.lo[0] && o.lo[1] <= e.hi[1] && o.hi[1] >= e.lo[1] &&
        o.lo[2] <= e.hi[2] && o.hi[2] >= e.lo[2])
      found_.push_back(PairKey(o.id, e.id));
    ++k;
  }
}

void SweepBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
  entries_.clear();
  btVector3 lo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
  btVector3 hi(-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT);
  for (int id : order_) {
    if (!Live(id)) continue;
    const btBroadphaseProxy& p = proxies_[id];
    const auto* object = static_cast<const btCollisionObject*>(p.m_clientObject);
    const int hearing = HearsContacts(object) ? kHeard
                        : IsTrigger(object)   ? kQuietTrigger
                                              : kQuietSolid;
    entries_.push_back({{p.m_aabbMin.x(), p.m_aabbMin.y(), p.m_aabbMin.z()},
                        {p.m_aabbMax.x(), p.m_aabbMax.y(), p.m_aabbMax.z()},
                        id,
                        kindOf_[id],
                        hearing});
    const btVector3 centre = (p.m_aabbMin + p.m_aabbMax) * 0.5f;
    lo.setMin(centre);
    hi.setMax(centre);
  }
  // Sweep along the widest spread of objects; switch only for a clearly better axis.
  const btVector3 spread = hi - lo;
  const int widest = spread.maxAxis();
  // The factor keeps the axis from flipping between similar spreads, which would throw away the
  // nearly sorted order. With a spread of 100 on the current axis, 140 on another changes nothing
  // and 160 switches. With no entries the spread is meaningless, hence the first test.
  if (!entries_.empty() && spread[widest] > 1.5f * spread[axis_]) axis_ = widest;
  SortEntries();

  found_.clear();
  for (Kind& k : kinds_)
    for (auto& open : k.open) open.clear();
  for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
    const Entry& e = entries_[i];
    const Kind& mine = kinds_[e.kind];
    // How many of the hearings, from the first, it meets (see Hearing).
    const int hearings = e.hearing == kHeard ? kHearings : e.hearing == kQuietSolid ? 2 : 1;
    for (Kind& other : kinds_) {
      // Both sides must accept each other, so a mask of 0 meets nothing. A kind is also tested
      // against itself here.
      if (!(mine.group & other.mask) || !(other.group & mine.mask)) continue;
      // A quiet solid looks in the heard and quiet solid lists and a quiet trigger only in the
      // heard one, so the two miss each other whichever the sweep reaches first.
      for (int h = 0; h < hearings; ++h) Meet(e, other.open[h]);
    }
    // Opened only after its own search, so an entry never meets itself and each pair is found
    // once, by the later of the two.
    kinds_[e.kind].open[e.hearing].push_back(i);
  }
  order_.resize(entries_.size());
  for (std::size_t i = 0; i < entries_.size(); ++i) order_[i] = entries_[i].id;

  std::sort(found_.begin(), found_.end());
  // Pairs that began and ended since the last step; a destroyed proxy's went with it.
  const auto drop = [&](std::uint64_t key) {
    const int a = static_cast<int>(key >> 32);
    const int b = static_cast<int>(key & 0xFFFFFFFFu);
    if (Live(a) && Live(b)) pairs_.removeOverlappingPair(&proxies_[a], &proxies_[b], dispatcher);
  };
  // Merges two sorted lists. If the last step had pairs A and B and this one has B and C, A is
  // dropped, C is added and B is left untouched, keeping whatever the cache holds for it.
  std::size_t p = 0;
  for (const std::uint64_t key : found_) {
    while (p < previous_.size() && previous_[p] < key) drop(previous_[p++]);
    if (p < previous_.size() && previous_[p] == key) {
      ++p;
      continue;
    }
    pairs_.addOverlappingPair(&proxies_[key >> 32], &proxies_[key & 0xFFFFFFFFu]);
  }
  for (; p < previous_.size(); ++p) drop(previous_[p]);
  // The found pairs become the next step's `previous_`; the old list is only kept for its storage
  // and is cleared before the next sweep.
  previous_.swap(found_);
  // The ids of destroyed proxies are in neither list any more.
  free_.insert(free_.end(), dead_.begin(), dead_.end());
  dead_.clear();
}

}  // namespace sr
