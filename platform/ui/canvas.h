#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sr {

class UiRect;

// How a canvas turns reference pixels into screen pixels.
enum class CanvasScaleMode : std::uint8_t {
  ConstantPixelSize,  // scale = scaleFactor
  // scale = geometric blend of width ratio and height ratio by matchWidthOrHeight
  // (0: match width, 1: match height, 0.5 halfway)
  ScaleWithScreenSize,
  Fit,     // the whole reference area is visible (the smaller ratio)
  Expand,  // the reference area covers the screen (the larger ratio)
};

// A screen canvas: the root of a user-interface tree, drawn over the 3D scene. Its object
// needs a UiRect; each layout pass sizes it to the screen divided by the scale, centres it
// and scales its transform so that its units are reference pixels. Canvases draw in
// ascending `sortingOrder` (ties: scene order); a higher order draws over and is hit first.
class Canvas : public Component {
 public:
  Vec2 referenceResolution{1080, 1920};
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  float matchWidthOrHeight = 0.5f;
  float scaleFactor = 1;  // ConstantPixelSize only
  int sortingOrder = 0;

  // Screen pixels per canvas unit for a screen of `screen` pixels.
  float ScaleFor(Vec2 screen) const;
  // The scale of the last layout pass.
  float scale() const { return scale_; }
  UiRect* rectTransform() const;

  // Layout pass: fits the canvas to a screen of `screen` pixels.
  void FitToScreen(Vec2 screen);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float scale_ = 1;
};

}  // namespace sr
