#include "platform/ui/ui_draw_list.h"

#include <cmath>

namespace sr {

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
