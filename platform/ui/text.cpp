#include "platform/ui/text.h"

#include <algorithm>

#include "platform/core/transform.h"
#include "platform/ui/ui_assets.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_rect.h"

namespace sr {

const std::vector<GlyphQuad>& Text::Glyphs(UiAssets& assets) {
  const UiRect* rt = rectTransform();
  const Rect box = rt ? rt->rect() : Rect{};
  const bool same = hasLayout_ && laidOut_.text == text && laidOut_.fontSize == fontSize &&
                    laidOut_.alignment == alignment && laidOut_.bold == bold &&
                    laidOut_.wrap == wrap && laidOut_.lineSpacing == lineSpacing &&
                    laidOut_.boxMin == box.min && laidOut_.boxSize == box.size;
  if (same) return glyphs_;
  laidOut_ = {text, fontSize, alignment, bold, wrap, lineSpacing, box.min, box.size};
  // Set even when no font is there or the size is zero: the empty result is then kept like any
  // other.
  hasLayout_ = true;
  glyphs_.clear();
  if (Font* font = assets.font(bold); font && fontSize > 0)
    font->LayoutBlock(text, fontSize, box.min, box.size, alignment, wrap, lineSpacing, glyphs_);
  return glyphs_;
}

void Text::Paint(UiPaint& paint) {
  if (!paint.assets || text.empty()) return;
  const Color fill{color.r * paint.tint.r, color.g * paint.tint.g, color.b * paint.tint.b,
                   color.a * paint.tint.a * paint.alpha};
  if (fill.a <= 0) return;
  UiQuad quad;
  quad.texture = UiTexture::Glyphs;
  quad.color = fill;
  if (outlineWidth > 0 && outlineColor.a > 0 && fontSize > 0) {
    // The outline's width in atlas texels, then in distance values; the distances reach only
    // as far as the padding around each glyph.
    const float texels =
        std::min(outlineWidth / fontSize * GlyphAtlas::kBasePixels, GlyphAtlas::kPadding - 1.0f);
    quad.outlineEdge = GlyphAtlas::EdgeLevel() - texels * GlyphAtlas::kValuePerTexel / 255.0f;
    quad.outlineColor = outlineColor.WithAlpha(outlineColor.a * paint.tint.a * paint.alpha);
  } else {
    quad.outlineEdge = GlyphAtlas::EdgeLevel();
  }
  const Mat4& m = transform().localToWorld();
  const Vec2 unitX(m * Vec4(1, 0, 0, 0));
  const Vec2 unitY(m * Vec4(0, 1, 0, 0));
  const auto paintGlyphs = [&] {
    for (const GlyphQuad& g : Glyphs(*paint.assets)) {
      quad.origin = Vec2(m * Vec4(g.min, 0, 1));
      quad.axisX = unitX * (g.max.x - g.min.x);
      quad.axisY = unitY * (g.max.y - g.min.y);
      quad.uv0 = g.uv0;
      quad.uv1 = g.uv1;
      paint.list.quads.push_back(quad);
    }
  };
  if (quad.outlineEdge >= GlyphAtlas::EdgeLevel()) {
    paintGlyphs();
    return;
  }
  // Every outline before any fill, or a letter's outline would cover its neighbour's fill.
  // Both passes keep the outline's edge, so they share one shader and one draw call: the
  // outlines fill to that edge in the outline's colour, the fills wear a clear outline.
  const Color outline = quad.outlineColor;
  quad.color = outline;
  paintGlyphs();
  quad.color = fill;
  quad.outlineColor = fill.WithAlpha(0);
  paintGlyphs();
}

}  // namespace sr
