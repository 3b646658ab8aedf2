#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sr {

// A blade arm that starts turning about its post once the runner comes near (its wake
// trigger on the same object meets the "Player"), sweeping away the obstacles in its circle.
class GameObject;

class BladeSweep : public Component {
 public:
  Ref<GameObject> arm;  // turned about its own vertical axis
  float degreesPerSecond = 200;
  bool turning = false;

 protected:
  void OnTick() override;
  void OnTriggerContact(Collider& other) override;
};

}  // namespace sr
