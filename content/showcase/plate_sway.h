#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace sr {

// Sways a tall stack of plates like a carried stack: each plate trails the one below it, so
// the top swings furthest. Plates are the children of its scene object, bottom first.
class PlateSway : public Component {
 public:
  float plateSpacing = 0.07f;  // world units between plates
  float amplitude = 0.4f;      // world units of sideways swing at `bendHeight`
  float bendHeight = 6;        // world units up the stack
  float speed = 1.3f;          // radians per second
  float phase = 0;             // radians, so two stacks do not swing as one

 protected:
  void OnLateTick() override;
};

}  // namespace sr
