#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"
#include "platform/core/world.h"

namespace sr {

class Gate;
class GameObject;
class Plate;
class StackController;

// The small table of a gate: a pile of as many plates as the gate's modifier (up to a full
// table), coloured by its sign, so the player sees what the gate offers; cleared one plate per
// frame on a gain.
class TableStack : public Component {
 public:
  TableStack();

  int startStackCount = 0;  // the gate's modifier truncated toward zero, at most a tableful
  float separation = 0;     // world units between neighbouring plates' slots
  std::vector<Template> plateTemplates;
  std::vector<Ref<Plate>> plates;  // index 0 = bottom; new plates go in at the bottom
  Ref<Gate> gate;
  Ref<GameObject> stack;        // "Stack Parent"
  Ref<GameObject> stackParent;  // the same object, as the plates' parent

  // Builds the pile, one plate per frame.
  Sequence Stack(int count);
  // Adds plate number `i` of a run of `count`.
  void StackInstant(int i, int count);
  void UpdateStack();
  // Removes the pile top first, one plate per frame; the stack manager starts it on a gain.
  Sequence DestroyPlate();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override { InitializeStack(); }

 private:
  void InitializeStack();
  StackController* HandToFollow();

  Ref<StackController> hand_;  // the scene's first hand stack, found once
};

}  // namespace sr
