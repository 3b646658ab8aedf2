#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sr {

class Camera;

// Turns a world-space picture or canvas to face the main camera every frame.
class CanvasRotation : public Component {
 public:
  Ref<Camera> cam;

 protected:
  void OnFirstFrame() override;
  void OnTick() override;
};

}  // namespace sr
