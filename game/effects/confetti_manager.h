#pragma once

#include "platform/core/world.h"

namespace sr {

// Throws a confetti effect at a point, facing a direction.
class ConfettiManager : public Component {
 public:
  // The live ConfettiManager, or a new scene object "ConfettiManager" carrying one.
  static ConfettiManager& Instance();

  Template confetti;  // the confetti effect

  // A copy of the confetti at `pos`, its forward axis along `direction`, world up as up.
  void ActivateConfetti(Vec3 pos, Vec3 direction);

 protected:
  void OnCreate() override;
};

}  // namespace sr
