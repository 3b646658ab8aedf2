#pragma once

#include "platform/core/component.h"

namespace sr {

// A control's press squash: down to 0.9, a medium haptic tap, back to 1 with a bounce.
class ButtonAnimations : public Component {
 public:
  // For the control's click.
  void Tap();
};

}  // namespace sr
