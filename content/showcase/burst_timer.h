#pragma once

#include "platform/core/component.h"

namespace sr {

// Plays the particle burst on its scene object every `period` seconds of game time.
class BurstTimer : public Component {
 public:
  float period = 1.5f;  // seconds

 protected:
  void OnTick() override;

 private:
  float elapsed_ = 0;
};

}  // namespace sr
