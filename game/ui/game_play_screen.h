#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sr {

class Image;

// The in-game screen: opens black and clears in 0.3 s.
class GamePlayScreen : public Component {
 public:
  Ref<Image> FadeIn;  // covers the screen

 protected:
  void OnEnable() override;
  void OnFirstFrame() override;

 private:
  void Show();
};

}  // namespace sr
