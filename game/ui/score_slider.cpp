/*
 * Steps a fill amount toward 1 every frame and copies it to the image.
 */
#include "game/ui/score_slider.h"

#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace sr {

void ScoreSlider::OnFirstFrame() {
  slider = gameObject().GetComponent<Slider>();
}

void ScoreSlider::OnTick() {
  targetFillAmount = 1;
  // Scaled by frame time: a fillSpeed of 0.5 allows 0.01 in a 0.02 second frame.
  currentFillAmount =
      StepToward(currentFillAmount, targetFillAmount, fillSpeed * world().time().deltaTime());
  if (Image* fill = fillImage.get()) fill->fillAmount = currentFillAmount;
}

void ScoreSlider::SetSliderColor(Color color) {
  if (Image* fill = fillImage.get()) fill->color = color;
}

}  // namespace sr
