#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sr {

class GameObject;

// A blade arm that makes one sweep about its post once the runner comes near (its wake
// trigger on the same object meets the "Player"), cutting down the obstacles in its circle,
// and comes to rest where it began.
class BladeSweep : public Component {
 public:
  Ref<GameObject> arm;           // turned about its own vertical axis
  float degreesPerSecond = 200;  // the sign gives the way it turns
  float sweepDegrees = 360;      // one whole turn
  bool turning = false;
  float turned = 0;              // degrees so far

 protected:
  void OnTick() override;
  void OnTriggerContact(Collider& other) override;
};

}  // namespace sr
