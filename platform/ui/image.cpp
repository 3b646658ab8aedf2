/*
 * Turns an image into at most one quad: colour first, then the sprite's texture coordinates, then
 * the part a fill leaves, then the transform. Linear fills cut the rectangle and the texture by
 * the same fractions, while a radial fill keeps both whole and passes its settings on in the quad.
 * Nothing is added without a UiRect, at zero alpha or at zero fill.
 */
#include "platform/ui/image.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/ui_assets.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_rect.h"

namespace sr {

namespace {

// Radial fills start at the bottom, right, top or left.
constexpr float kRadialStart[4] = {270, 0, 90, 180};

}  // namespace

void Image::Paint(UiPaint& paint) {
  const UiRect* rt = rectTransform();
  if (!rt) return;
  UiQuad quad;
  quad.color = {color.r * paint.tint.r, color.g * paint.tint.g, color.b * paint.tint.b,
                color.a * paint.tint.a * paint.alpha};
  if (quad.color.a <= 0) return;

  Rect r = rt->rect();
  if (!sprite.empty()) {
    // A sprite that is not found still draws, as a flat quad, and is logged once per image rather
    // than every frame.
    const Sprite* found = paint.assets ? paint.assets->sprites().Find(sprite) : nullptr;
    if (found) {
      quad.texture = UiTexture::Sprites;
      quad.uv0 = found->uv0;
      quad.uv1 = found->uv1;
      if (preserveAspect && found->size.x > 0 && found->size.y > 0 && r.size.x > 0 &&
          r.size.y > 0) {
        // A 2:1 sprite in a 100×100 rectangle becomes 100×50, moved up by 25 to stay centred.
        const float aspect = found->size.x / found->size.y;
        Vec2 fitted = r.size;
        if (r.size.x / r.size.y > aspect)
          fitted.x = r.size.y * aspect;
        else
          fitted.y = r.size.x / aspect;
        r.min += (r.size - fitted) * 0.5f;
        r.size = fitted;
      }
    } else if (!missingWarned_) {
      missingWarned_ = true;
      world().log().Warning("The image " + gameObject().name() + " asks for the sprite \"" +
                            sprite + "\", which the sprite atlas does not have.");
    }
  }

  // The part of the rectangle shown, in its own 0..1 coordinates.
  Vec2 from(0), to(1);
  if (type == ImageType::Filled) {
    const float amount = Clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    const int axis = fillMethod == FillMethod::Vertical ? 1 : 0;
    if (fillMethod == FillMethod::Radial360) {
      quad.fill = UiFill::Radial360;
      quad.fillAmount = amount;
      quad.fillStartDegrees = kRadialStart[Clamp(fillOrigin, 0, 3)];
      quad.fillClockwise = fillClockwise;
    } else if (fillOrigin == 1) {
      // Filling from the far side moves the start: an amount of 0.25 shows 0.75 to 1.
      from[axis] = 1 - amount;
    } else {
      to[axis] = amount;
    }
  }

  const Mat4& m = transform().localToWorld();
  const Vec2 lo = r.min + r.size * from;
  const Vec2 span = r.size * (to - from);
  quad.origin = Vec2(m * Vec4(lo, 0, 1));
  // The axes are directions, so w is 0 to leave the translation out.
  quad.axisX = Vec2(m * Vec4(span.x, 0, 0, 0));
  quad.axisY = Vec2(m * Vec4(0, span.y, 0, 0));
  const Vec2 uvSpan = quad.uv1 - quad.uv0;
  const Vec2 uvFrom = quad.uv0 + uvSpan * from;
  // uv0 is replaced last because uv1 is still computed from its old value.
  quad.uv1 = quad.uv0 + uvSpan * to;
  quad.uv0 = uvFrom;
  if (cornerRadius > 0 && r.size.x > 0) {
    const float pixelsPerUnit = glm::length(Vec2(m * Vec4(1, 0, 0, 0)));
    quad.cornerRadius = cornerRadius * pixelsPerUnit;
  }
  paint.list.quads.push_back(quad);
}

}  // namespace sr
