#pragma once

#include "platform/core/component.h"

namespace sr {

// A tap marker, left where the pointer pressed; its animation removes it when it is done.
class TapIndicator : public Component {
 public:
  void DestroySelf();
};

}  // namespace sr
