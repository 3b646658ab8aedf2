#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/graphic.h"

namespace sr {

enum class ImageType : std::uint8_t { Simple, Filled };
enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };

// A picture or a flat rounded rectangle filling its rectangle, tinted by `color`.
// With type Filled, only `fillAmount` (0..1) of it shows: cut from one side, or swept
// around its centre for Radial360.
class Image : public Graphic {
 public:
  std::string sprite;      // name in the sprite atlas; empty: a flat colour
  float cornerRadius = 0;  // canvas units; rounds the corners of flat and sprite quads
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1;
  bool preserveAspect = false;  // fit the sprite's proportions inside the rectangle

  void Paint(UiPaint& paint) override;

 private:
  bool missingWarned_ = false;
};

}  // namespace sr
