#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sr {

class Image;
class UiRect;

// What the win and lose panels share: their elements, and the reset and entrance they play
// each time the panel is switched on. Each panel adds its own exit, `Hide`.
class EndOfLevelPanel : public Component {
 public:
  Ref<UiRect> Level;  // the "Level N" caption
  Ref<UiRect> Ribbon;
  Ref<UiRect> Feedback;  // the praise or consolation caption
  Ref<UiRect> Button;    // the continue or retry control
  Ref<Image> FadeOut;    // covers the panel on the way out
  Ref<Image> Background;

  // Background and fade clear, every element shrunk to nothing.
  void Prepare();
  // Background fades in, then ribbon, captions and control bounce up to full size.
  void Show();
  virtual void Hide() = 0;

 protected:
  void OnEnable() override;
};

}  // namespace sr
