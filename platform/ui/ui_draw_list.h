#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/math.h"

namespace sr {

// Pixels of an atlas the renderer uploads as one texture. Row 0 is the first row in memory and
// sits at v = 0: upload the rows as they are. `version` changes whenever the pixels do.
struct AtlasImage {
  int width = 0;
  int height = 0;
  int channels = 0;  // 1: glyph distances (R8), 4: sprite colours (RGBA8, straight alpha)
  std::vector<std::uint8_t> pixels;
  std::uint64_t version = 0;
};

// Which atlas a quad samples.
enum class UiTexture : std::uint8_t {
  None,     // flat colour (a rounded rectangle when cornerRadius > 0)
  Sprites,  // colour = texel × color
  Glyphs,   // signed distance text: see UiDrawList::glyphEdge
};

// How much of a quad the renderer shows. Horizontal and vertical fills arrive already cut to
// size, so only the radial fill is left to the renderer (see RadialFillCovers).
enum class UiFill : std::uint8_t { Full, Radial360 };

// One quad in screen pixels (origin at the bottom-left of the window). Its local coordinates
// (s, t) run from 0 to 1 across it; its corners are origin, origin + axisX, origin + axisY,
// origin + axisX + axisY (a parallelogram, so rotated and scaled elements stay exact).
struct UiQuad {
  Vec2 origin{0, 0};
  Vec2 axisX{0, 0};  // pixels, from the corner at s = 0 to the corner at s = 1
  Vec2 axisY{0, 0};  // pixels, from the corner at t = 0 to the corner at t = 1
  // Texture coordinates at (s, t) = (0, 0) and (1, 1); interpolate between them linearly.
  Vec2 uv0{0, 0};
  Vec2 uv1{1, 1};
  Color color;  // straight alpha, canvas-group fades already applied
  // Glyphs only: the outline drawn around the letter, its outer edge at `outlineEdge`
  // (a distance value in [0, 1], below glyphEdge; equal to it means no outline).
  Color outlineColor{0, 0, 0, 0};
  float outlineEdge = 0.5f;
  // Rounded corners in pixels, for untextured and sprite quads (clamped to half the shorter side).
  float cornerRadius = 0;
  UiFill fill = UiFill::Full;
  // Radial fill: the shown fraction of the turn, from the start angle, clockwise or not.
  float fillAmount = 1;
  float fillStartDegrees = 90;  // 0 = +s (right), 90 = +t (up)
  bool fillClockwise = true;
  UiTexture texture = UiTexture::None;
};

// Everything the UI asks the renderer to draw this frame, after the 3D scene, in order.
struct UiDrawList {
  std::vector<UiQuad> quads;
  Vec2 screenSize{0, 0};  // pixels the quads were laid out for
  const AtlasImage* sprites = nullptr;
  const AtlasImage* glyphs = nullptr;
  // Glyph atlas: a texel value of glyphEdge (in [0, 1]) lies on the letter's edge, larger
  // values inside. glyphSpread: atlas texels from value 0 to value 1, for a smoothing width
  // where screen derivatives are missing.
  float glyphEdge = 0.5f;
  float glyphSpread = 0;
  // The immediate-mode GUI drawing depth set during this frame's GUI pass: an immediate-mode
  // panel (the debug panel) goes over the canvases when it is 0 or less, under them otherwise.
  int guiDepth = 0;

  void Clear() { quads.clear(); }
};

// The first quad of the list worth drawing on a `screen` of pixels: the last one that hides
// the whole screen under an opaque flat colour (a title or loading panel), else 0. What lies
// under it, the 3D scene included, never shows; `covered` says whether there is one.
std::size_t FirstVisibleQuad(const UiDrawList& list, Vec2 screen, bool& covered);

// Whether any pixel of the quad can show on a `screen` of pixels: false when it has no area,
// lies wholly off the screen, or is too faint for the renderer to keep any pixel of it (its
// colour, and a glyph's outline, at or below kFaintestUiAlpha).
bool QuadShows(const UiQuad& quad, Vec2 screen);
// Pixels of UI quads at or below this alpha are dropped, not blended.
inline constexpr float kFaintestUiAlpha = 0.003f;

// Groups the quads of a draw list into runs that each draw with one shader kind. A quad joins
// the latest run of its kind when no quad drawn in a later run overlaps it, so overlapping
// quads keep their order (what is on top stays on top) and the rest batch by kind.
class UiRunGrouper {
 public:
  struct Run {
    int kind = 0;
    std::vector<std::uint32_t> quads;  // indices into the list, in drawing order
  };
  // `kinds[i]` is the shader kind of quad i; quads before `firstQuad`, and those of a kind
  // below 0 (nothing to draw), are left out.
  void Group(const UiDrawList& list, std::size_t firstQuad, const std::vector<int>& kinds);
  // Runs in drawing order.
  std::span<const Run> runs() const { return {runs_.data(), runCount_}; }
  struct Box {
    Vec2 min, max;  // pixels
  };
  // The screen rectangle around a quad's corners.
  static Box BoundsOf(const UiQuad& quad);

 private:
  std::vector<Run> runs_;  // reused: only the first runCount_ are this frame's
  std::size_t runCount_ = 0;
  std::vector<Box> boxes_;  // per quad of the list
};

// The radial fill's rule, shared by the renderer's shader and the tests: true when local
// point (s, t) of a quad is inside the shown part of a radial 360 fill.
bool RadialFillCovers(Vec2 st, float fillAmount, float startDegrees, bool clockwise);

}  // namespace sr
