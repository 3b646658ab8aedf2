#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sr {

class Image;

// The sound toggle of the settings panel: flips the stored setting and shows the on or off
// picture. Until the first press the pictures stay as the scene set them.
class SoundButtonController : public Component {
 public:
  Ref<Image> soundOnImage;
  Ref<Image> soundOffImage;

  // The control's click handler.
  void ToggleSound();
};

}  // namespace sr
