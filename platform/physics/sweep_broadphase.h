#pragma once

// Private to the physics library.

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <deque>
#include <vector>

namespace sr {

// Bullet broadphase for a level full of moving plates: bounds are only stored when objects
// move, and once per step every pair is found again by sorting the bounds along the level's
// longest axis and sweeping it, keeping one open list per kind of object. Kinds that never
// meet (plates and plates, static and static) are never compared, however densely they
// are stacked, which is what makes thousands of moving plates cheap. Nor are pairs whose
// touching nobody would hear: a trigger and what passes through it, with no listener on
// either side (the plates of a table standing in a gate's area), however many there are.
class SweepBroadphase : public btBroadphaseInterface {
 public:
  SweepBroadphase();
  ~SweepBroadphase() override;

  btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                 void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                 btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
               btDispatcher* dispatcher) override;
  // New filter bits for a live proxy that met nothing so far (its mask is 0, so it has no
  // pairs): from the next step it meets what the new bits allow.
  void OpenUp(btBroadphaseProxy* proxy, int group, int mask);
  void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
  void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
               const btVector3& aabbMin = btVector3(0, 0, 0),
               const btVector3& aabbMax = btVector3(0, 0, 0)) override;
  void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                btBroadphaseAabbCallback& callback) override;
  void calculateOverlappingPairs(btDispatcher* dispatcher) override;
  btOverlappingPairCache* getOverlappingPairCache() override { return &pairs_; }
  const btOverlappingPairCache* getOverlappingPairCache() const override { return &pairs_; }
  void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
  void printStats() override {}

 private:
  // How an entry's touching can matter, in the order the sweep relies on: a heard entry meets
  // all three, a quiet solid the first two, a quiet trigger only the heard.
  enum Hearing { kHeard, kQuietSolid, kQuietTrigger, kHearings };
  struct Entry {
    float lo[3];
    float hi[3];
    int id;
    int kind;
    int hearing;
  };
  struct Kind {
    int group;
    int mask;
    // Entries whose span along the axis may still reach the sweep, by their hearing.
    std::vector<int> open[kHearings];
  };

  int KindOf(int group, int mask);
  bool Live(int id) const;
  void SortEntries();
  // Finds the pairs of `e` among the open entries of one kind and hearing, and closes those the
  // sweep has passed.
  void Meet(const Entry& e, std::vector<int>& open);

  btHashedOverlappingPairCache pairs_;
  std::deque<btBroadphaseProxy> proxies_;  // by unique id; a deque never moves them
  std::vector<int> free_;
  std::vector<int> dead_;  // destroyed since the last step, still in order_ and previous_
  std::vector<int> kindOf_;  // by unique id
  std::vector<Kind> kinds_;
  std::vector<int> order_;  // live ids, in last step's sweep order
  std::vector<Entry> entries_;
  std::vector<std::uint64_t> found_;
  std::vector<std::uint64_t> previous_;  // pairs overlapping after the last step, sorted
  int axis_ = 2;
};

}  // namespace sr
