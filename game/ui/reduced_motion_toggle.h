#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sr {

class Image;

// The "reduced motion" switch of the settings panel: keeps the choice under "reducedMotion"
// and shows the on or the off picture, matching the stored choice from its first frame.
class ReducedMotionToggle : public Component {
 public:
  Ref<Image> onImage;
  Ref<Image> offImage;

  // The control's click handler.
  void Toggle();

 protected:
  void OnFirstFrame() override;

 private:
  void ShowState(bool reduced);
};

}  // namespace sr
