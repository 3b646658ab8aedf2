#pragma once

#include "game/level/interactable_object.h"
#include "platform/core/handle.h"

namespace sr {

class GameObject;

// A ramp up to a raised straight run; its value is the run's length from the ramp's start.
class Ramp : public InteractableObject {
 public:
  Ref<GameObject> straightPart;  // stretched along its local z on the first frame
  Ref<GameObject> rampPart;

 protected:
  void OnFirstFrame() override;
};

}  // namespace sr
