#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace sr {

class Collider;
class GameObject;
class MeshRenderer;
class Rigidbody;
class StackController;
struct Template;

// One plate: held at the slot its stack gives it, lagging sideways so a carried stack sways,
// painted by its place in the stack in rainbow mode, dropped by obstacles and thrown on a win.
class Plate : public Component {
 public:
  bool inStack = false;
  Vec3 targetLocalPos{0, 0, 0};
  Vec3 targetWorldPos{0, 0, 0};
  int positionInStack = 0;  // 0 = bottom
  Ref<Rigidbody> rb;
  Ref<Collider> modelCollider;
  // The sparkle a gap drop shows: built from its template under the plate at the first such
  // drop, so plates that are never dropped there carry none.
  const Template* placementSparkle = nullptr;
  Ref<GameObject> placementParticles;
  Ref<MeshRenderer> meshRenderer;
  float currentX = 0;  // smoothed world x, the only coordinate that lags behind the slot
  // The hand whose count drives the colouring and the sway.
  Ref<StackController> stackController;

  // The plate laid on this one in its hand, whose bottom hides this one's top while it stands
  // straight on it; null when none is.
  void SetPlateAbove(const Plate* above);
  // Releases the plate from its stack where it stands, upright and facing `lookDir`.
  void Drop(Vec3 pos, Vec3 lookDir, bool isGap);
  // Lets the plate go for good: it leaves its hand where it stands and falls as a body of its
  // own, starting at `kick` (world units per second), onto the track or, over a gap, through
  // the floor; once it has lain a moment or dropped out of sight it is switched off.
  void FallLoose(Vec3 kick, bool throughTheFloor);
  bool loose() const { return loose_; }
  // Plates no stack holds any more are thrown forward; held ones stay at their slots, and
  // loose ones go on falling their own way.
  void OnGameWon();

 protected:
  void OnFirstFrame() override;
  void OnTick() override;
  void OnLateTick() override;

 private:
  void ShowPlacementSparkle();
  void PaintToRainbowColors();
  void MoveToLocalTarget();
  static void FallFreely(Rigidbody& body);
  void GoOutOfSightInTime();

  // The last distance from the top and its rate, and the last place painted: both change
  // only when the stack does, so a steady stack costs no powers and no colour writes.
  int swayDistance_ = -1;
  float swayRate_ = 0;  // per second
  int paintedIndex_ = -1;
  int paintedCount_ = -1;
  bool loose_ = false;
  double looseUntil_ = 0;  // clock time, seconds
  Vec3 looseModelScale_{1, 1, 1};
};

// The sway's catch-up rate per second of a plate `d` places below its stack's count.
float SwayRate(float d);

// Gives each plate of a pile its slot: `separation` apart upward from `base`, in list order.
void AssignSlots(const std::vector<Ref<Plate>>& plates, Vec3 base, float separation);

// The slots of a pile that changes only at its top, given as AssignSlots would give them but
// touching only the plates pushed since the last time while the base stays put: a pile of
// thousands costs one pass when it moves, not one per plate added or taken.
class PileSlots {
 public:
  void Assign(const std::vector<Ref<Plate>>& plates, Vec3 base, float separation);

 private:
  std::size_t assigned_ = 0;  // plates of the list whose slots are right
  Vec3 base_{0, 0, 0};
  float separation_ = 0;
};

}  // namespace sr
