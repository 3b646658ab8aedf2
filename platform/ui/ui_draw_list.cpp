#include "platform/ui/ui_draw_list.h"

#include <algorithm>
#include <cmath>

namespace sr {

namespace {

// Whether the quad is a flat, opaque, square-cornered rectangle over every pixel of `screen`.
bool HidesScreen(const UiQuad& q, Vec2 screen) {
  if (q.texture != UiTexture::None || q.color.a < 1 || q.cornerRadius > 0) return false;
  if (q.fill == UiFill::Radial360 && q.fillAmount < 1) return false;
  // Axis-aligned, in either direction along each axis.
  if (q.axisX.y != 0 || q.axisY.x != 0) return false;
  const float left = std::min(q.origin.x, q.origin.x + q.axisX.x);
  const float right = std::max(q.origin.x, q.origin.x + q.axisX.x);
  const float bottom = std::min(q.origin.y, q.origin.y + q.axisY.y);
  const float top = std::max(q.origin.y, q.origin.y + q.axisY.y);
  return left <= 0 && bottom <= 0 && right >= screen.x && top >= screen.y;
}

}  // namespace

std::size_t FirstVisibleQuad(const UiDrawList& list, Vec2 screen, bool& covered) {
  for (std::size_t i = list.quads.size(); i-- > 0;) {
    if (HidesScreen(list.quads[i], screen)) {
      covered = true;
      return i;
    }
  }
  covered = false;
  return 0;
}

bool RadialFillCovers(Vec2 st, float fillAmount, float startDegrees, bool clockwise) {
  if (fillAmount >= 1) return true;
  if (fillAmount <= 0) return false;
  const Vec2 d = st - Vec2(0.5f);
  float degrees = std::atan2(d.y, d.x) * 57.2957795f - startDegrees;
  if (clockwise) degrees = -degrees;
  degrees = Repeat(degrees, 360.0f);
  return degrees <= fillAmount * 360.0f;
}

}  // namespace sr
