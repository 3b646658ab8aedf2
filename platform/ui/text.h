#pragma once

#include <string>
#include <vector>

#include "platform/ui/font.h"
#include "platform/ui/graphic.h"

namespace sr {

// A caption in its rectangle: DejaVu Sans (or its bold face) at `fontSize` canvas units,
// placed by `alignment`, with an optional outline.
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 40;  // em size, canvas units
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;
  bool wrap = true;  // break lines between words at the rectangle's width
  float lineSpacing = 1;
  Color outlineColor{0, 0, 0, 1};
  float outlineWidth = 0;  // canvas units around each letter; 0: none

  void SetText(std::string value) { text = std::move(value); }
  // The glyphs of the current text in the rectangle's units (laid out on demand).
  const std::vector<GlyphQuad>& Glyphs(UiAssets& assets);
  void Paint(UiPaint& paint) override;

 private:
  struct LayoutKey {
    std::string text;
    float fontSize = 0;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    bool wrap = false;
    float lineSpacing = 0;
    Vec2 boxMin{0, 0};
    Vec2 boxSize{0, 0};
    bool operator==(const LayoutKey&) const = default;
  };
  LayoutKey laidOut_;
  bool hasLayout_ = false;
  std::vector<GlyphQuad> glyphs_;
};

}  // namespace sr
