#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sr {

// The scene's binding of a jump to the character-controller runner: the first time the
// runner touches this trigger it is thrown along `direction` with `force`, as a ramp jump
// ("RampJump") or as a hop with the stacks ("StackyJump"). The rigid-body runner has no
// jumps and passes over.
class LaunchOnContact : public Component {
 public:
  Vec3 direction{0, 1, 0.5f};
  float force = 40;  // world units per second
  bool rampJump = true;
  bool used = false;

 protected:
  void OnTriggerContact(Collider& other) override;
};

}  // namespace sr
