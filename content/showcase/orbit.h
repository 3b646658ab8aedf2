#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sr {

// Circles its scene object around a centre, bobbing up and down: something for a trail to
// follow.
class Orbit : public Component {
 public:
  Vec3 center{0, 2, 4};
  float radius = 3;           // world units
  float speed = 1.6f;         // radians per second
  float bobHeight = 0.8f;     // world units

 protected:
  void OnTick() override;
};

}  // namespace sr
