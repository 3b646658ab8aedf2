#pragma once

#include "platform/core/component.h"

namespace sr {

// Turns its scene object about the vertical axis, as collectibles do.
class Spinner : public Component {
 public:
  float degreesPerSecond = 90;

 protected:
  void OnTick() override;
};

}  // namespace sr
