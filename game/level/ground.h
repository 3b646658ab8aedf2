#pragma once

#include "game/level/interactable_object.h"
#include "platform/core/handle.h"

namespace sr {

class GameObject;

// A piece of floor whose halves can each be a gap. A gap half is hidden and put on the "Gap"
// tag and layer, where the runner's probe finds it; a solid half is "Ground".
class Ground : public InteractableObject {
 public:
  Ref<GameObject> rightGround;
  Ref<GameObject> leftGround;
  Ref<GameObject> rightGap;  // the pit shown where the right half is missing
  Ref<GameObject> leftGap;
  bool isLeftGroundGap = false;
  bool isRightGroundGap = false;

  void Setup(ItemData item) override { info = item; }

 protected:
  void OnFirstFrame() override;
};

}  // namespace sr
