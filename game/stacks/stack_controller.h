#pragma once

#include <string>
#include <vector>

#include "game/stacks/drop_type.h"
#include "game/stacks/plate.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"
#include "platform/core/sequence.h"
#include "platform/core/world.h"

namespace sr {

class Feedback;
class GameObject;
class ParticleSystem;

// The stack of plates one hand of the runner carries: keeps the plates bottom first, gives
// each its slot above the hand, grows from the plate templates and shrinks from the top.
class StackController : public Component {
 public:
  StackController();

  int startStackCount = 0;
  std::vector<Template> plateTemplates;
  Template feedbackTemplate;            // the floating number
  Ref<ParticleSystem> visualParticles;  // the burst when plates arrive
  std::vector<Ref<Plate>> plates;       // index 0 = bottom, last = top
  Ref<GameObject> hand;
  // The plates as of this hand's last frame tick: pushes and pops show here one tick later.
  int stackCount = 0;
  float separation = 0;   // world units between neighbouring plates' centres
  float plateHeight = 0;  // the stack's base rides this + 0.2 above the hand, world units
  Vec3 stackTopLocalPos{0, 0, 0};
  Vec3 stackTopWorldPos{0, 0, 0};
  Ref<GameObject> stackParent;  // "Stack Parent", under which every plate of this hand lives

  void Stack(int count, bool isStartStack);
  void StackInstant(int count, bool isStartStack);
  // Removes `count` plates over several frames after showing -count; the caller starts it.
  Sequence PopSequential(int count);
  void PopGateInstant(int count);
  void Pop(DropType dropType);
  void UpdateStack();

  // Which hand this is in the trace ("right" or "left"); the object's name until told.
  void SetTraceName(std::string name) { traceName_ = std::move(name); }

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnTick() override;
  void OnLateTick() override;

 private:
  void FollowHand();
  void UpdateDebugValues();
  void GiveTextFeedback(int value);
  void GiveVisualFeedback(int targetCount);
  Vec3 PlacementOfNextPlate() const;
  // The start of a plate's fall when an obstacle knocks it off, world units per second.
  Vec3 KnockOffKick();

  std::string traceName_;
  PileSlots slots_;
  Ref<Feedback> runningGain_;  // the floating number a stream of gains counts on in
  double runningGainAt_ = 0;   // clock seconds of that stream's last gain
};

// Plates removed in one step of PopSequential besides the step's own, with `remaining` left.
int PopBurst(int remaining);

}  // namespace sr
