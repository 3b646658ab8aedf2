#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/ui_draw_list.h"

namespace sr {

// One letter placed by a layout, in layout units with y up, relative to the layout's origin.
struct GlyphQuad {
  Vec2 min{0, 0};
  Vec2 max{0, 0};
  Vec2 uv0{0, 0};  // texture coordinates at `min`
  Vec2 uv1{0, 0};  // texture coordinates at `max`
};

// A glyph as the build-time bake stores it (see ui_bake.h).
struct BakedGlyph {
  char32_t codePoint = 0;
  bool visible = false;
  Vec2 uv0{0, 0}, uv1{0, 0};        // texture coordinates of the box's min and max corners
  Vec2 boxMin{0, 0}, boxMax{0, 0};  // em units, y up, relative to the pen
};

// The single-channel atlas shared by every font: each glyph is stored once as signed
// distances rendered at kBasePixels, so one texture draws text cleanly at any size.
class GlyphAtlas {
 public:
  static constexpr int kSize = 1024;           // texels per side
  static constexpr float kBasePixels = 40.0f;  // em size the distances are rendered at
  static constexpr int kPadding = 6;           // texels of distance field around each glyph
  static constexpr std::uint8_t kEdgeValue = 128;
  // Distance values per texel away from the edge.
  static constexpr float kValuePerTexel = 127.0f / kPadding;

  GlyphAtlas();
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  const AtlasImage& image() const { return image_; }
  // Edge value and spread as the renderer reads them (UiDrawList::glyphEdge, glyphSpread).
  static float EdgeLevel() { return kEdgeValue / 255.0f; }
  static float Spread() { return 255.0f / kValuePerTexel; }

  // Copies a `w`×`h` distance bitmap into free space; false when the atlas is full.
  bool Insert(const std::uint8_t* pixels, int w, int h, Vec2& uv0, Vec2& uv1);
  // Some glyph found no room: it draws as nothing.
  bool overflowed() const { return overflowed_; }
  // Rows from the top that hold glyphs.
  int usedRows() const { return usedRows_; }
  // Takes baked pixels (kSize × kSize) whose glyphs fill the top `usedRows` rows; later
  // glyphs go below them. False, changing nothing, when the sizes do not fit.
  bool Restore(std::vector<std::uint8_t> pixels, int usedRows);

 private:
  struct Packer;
  AtlasImage image_;
  std::unique_ptr<Packer> packer_;
  bool overflowed_ = false;
  int usedRows_ = 0;
};

// Horizontal placement of a text box's lines, and vertical placement of the block.
enum class TextAnchor : std::uint8_t {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// A TrueType face (stb_truetype) whose glyphs go into a shared GlyphAtlas the first time
// they are drawn. Sizes are em sizes in layout units; results are in the same units.
class Font {
 public:
  // Reads a TrueType file; empty with `error` set to one sentence when it cannot.
  static std::unique_ptr<Font> Load(const std::string& path, GlyphAtlas& atlas, std::string& error);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& path() const { return path_; }
  // FNV-1a of the font file, so a bake made from another version of the face is refused.
  std::uint64_t fingerprint() const;
  bool HasGlyph(char32_t codePoint) const;

  float Ascent(float size) const;   // above the baseline, positive
  float Descent(float size) const;  // below the baseline, negative
  float LineHeight(float size) const;

  // Advance width of one line of UTF-8 text (no line breaks are interpreted).
  float Measure(std::string_view utf8, float size);
  // Pen positions after each code point of one line, starting with 0 before the first
  // (Utf8Length + 1 values): where a caret stands between letters.
  void CaretStops(std::string_view utf8, float size, std::vector<float>& out);
  // Appends the quads of one line whose baseline starts at `pen`; returns the end pen x.
  // Spaces and letters the font lacks (drawn as its replacement glyph) advance the pen.
  float LayoutLine(std::string_view utf8, float size, Vec2 pen, std::vector<GlyphQuad>& out);

  // The bake: draws these letters into the atlas now, and reads back what was drawn.
  void Prerender(std::u32string_view codePoints);
  void ExportGlyphs(std::vector<BakedGlyph>& out) const;
  // Takes glyphs drawn into a restored atlas by an earlier run of the same face.
  void ImportGlyphs(const std::vector<BakedGlyph>& glyphs);

  // Lays out a block of text in `box` (min corner, size): lines break at '\n' and, with
  // `wrap`, between words that would overrun the box width.
  void LayoutBlock(std::string_view utf8, float size, Vec2 boxMin, Vec2 boxSize, TextAnchor anchor,
                   bool wrap, float lineSpacing, std::vector<GlyphQuad>& out);

 private:
  struct Glyph {
    int index = 0;      // glyph index in the face
    float advance = 0;  // em units (1 = the em size)
    Vec2 boxMin{0, 0};  // em units, y up, relative to the pen
    Vec2 boxMax{0, 0};
    Vec2 uv0{0, 0};
    Vec2 uv1{0, 0};
    bool rendered = false;  // distances are in the atlas (or the glyph has no outline)
    bool visible = false;   // has an outline to draw
  };
  struct Face;

  Font(std::string path, GlyphAtlas& atlas);
  Glyph& GlyphFor(char32_t codePoint);
  void Render(Glyph& glyph);
  float Kern(const Glyph& left, const Glyph& right) const;  // em units

  std::string path_;
  GlyphAtlas& atlas_;
  std::unique_ptr<Face> face_;
  std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace sr
