#pragma once

#include "platform/core/component.h"

namespace sr {

// On a short-lived object: removes it a while after its first frame.
class CarriedObjects : public Component {
 public:
  float destroyAfter = 2;  // seconds of game time from the first frame

  void DestroySelf();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
};

}  // namespace sr
