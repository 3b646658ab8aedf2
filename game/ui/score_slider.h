#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace sr {

class Image;
class Slider;
class Text;

// Keeps a bar's fill image moving to full. It starts full, so the fill stays full.
class ScoreSlider : public Component {
 public:
  Ref<Image> fillImage;
  Ref<Text> playerScoreText;    // nothing writes it
  Ref<Text> opponentScoreText;  // nothing writes it
  Ref<Slider> slider;           // found on its own scene object
  float currentFillAmount = 1;
  float targetFillAmount = 0;
  float fillSpeed = 0;  // fill amount per second

  void SetSliderColor(Color color);

 protected:
  void OnFirstFrame() override;
  void OnTick() override;
};

}  // namespace sr
