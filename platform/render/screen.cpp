/*
 * Keeps the size at least 1 x 1 and passes the clamped values, not the raw ones, to the input.
 */
#include "platform/render/screen.h"

#include <algorithm>

namespace sr {

void Screen::SetSize(int width, int height, float dpiScale) {
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  dpiScale_ = dpiScale > 0 ? dpiScale : 1;
  input_.SetScreenSize({static_cast<float>(width_), static_cast<float>(height_)});
}

}  // namespace sr
