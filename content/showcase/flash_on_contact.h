#pragma once

#include "platform/core/world.h"

namespace sr {

class AudioClip;

// A trigger pad that lights up, and chimes when it has a clip, whenever something enters it.
class FlashOnContact : public Component {
 public:
  Color restColor{0.25f, 0.3f, 0.45f, 1};
  Color flashColor{1.0f, 0.9f, 0.35f, 1};
  const AudioClip* chime = nullptr;

 protected:
  void OnTriggerContact(Collider& other) override;
};

}  // namespace sr
