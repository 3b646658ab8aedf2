#pragma once

#include <string>
#include <vector>

#include "platform/render/drawable.h"
#include "platform/core/math.h"
#include "platform/ui/font.h"

namespace sr {

// World-space text in the game font (the UI's regular face), on the x/y plane of its scene
// object, facing -z; `anchor` says which point of the text block sits at the object.
class TextMesh : public Drawable {
 public:
  TextMesh() : Drawable(Kind::Text) {}
  std::string text;
  Color color{1, 1, 1, 1};
  float characterSize = 1;  // world units of one line's height
  TextAnchor anchor = TextAnchor::MiddleCenter;
  float lineSpacing = 1;    // line heights between baselines
  // Dark rim around each glyph so numbers read over any background.
  bool outline = true;
  // Turn towards the main camera every frame.
  bool billboard = false;
};

// The letters of `text` as drawn, in its object's own units on its x/y plane: one line's
// height is `characterSize`.
inline void LayoutWorldText(const TextMesh& text, Font& font, std::vector<GlyphQuad>& out) {
  const float lineAtUnitSize = font.LineHeight(1);
  const float size = text.characterSize / (lineAtUnitSize > 0 ? lineAtUnitSize : 1);
  font.LayoutBlock(text.text, size, {0, 0}, {0, 0}, text.anchor, false, text.lineSpacing, out);
}

}  // namespace sr
