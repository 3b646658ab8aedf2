/*
 * Turns text into textured quads, using a TrueType face and a distance-field atlas that fonts can
 * share. Load keeps the metrics in em units, so one glyph entry serves every text size. GlyphFor
 * creates entries on demand, and Render adds the picture when a layout or Prerender first needs
 * it, packing it through Insert. LayoutBlock breaks and aligns the lines, then has LayoutLine
 * place each one. Baked glyphs skip the rendering: Restore puts back the atlas pixels and
 * ImportGlyphs the entries that point into them.
 */
#include "platform/ui/font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cstring>
#include <fstream>

#include "platform/ui/utf8.h"

namespace sr {

struct GlyphAtlas::Packer {
  stbrp_context context;
  // The context keeps pointers into this vector, so it must not be resized after
  // stbrp_init_target.
  std::vector<stbrp_node> nodes;
};

GlyphAtlas::GlyphAtlas() : packer_(std::make_unique<Packer>()) {
  image_.width = kSize;
  image_.height = kSize;
  image_.channels = 1;
  image_.pixels.assign(static_cast<std::size_t>(kSize) * kSize, 0);
  image_.version = 1;
  // One node per texel of width lets the packer place rectangles without rounding their widths up.
  packer_->nodes.resize(kSize);
  stbrp_init_target(&packer_->context, kSize, kSize, packer_->nodes.data(), kSize);
}

GlyphAtlas::~GlyphAtlas() = default;

bool GlyphAtlas::Insert(const std::uint8_t* pixels, int w, int h, Vec2& uv0, Vec2& uv1) {
  // One clear texel between neighbours keeps bilinear filtering from borrowing theirs.
  stbrp_rect rect{};
  rect.w = w + 1;
  rect.h = h + 1;
  if (!stbrp_pack_rects(&packer_->context, &rect, 1) || !rect.was_packed) {
    // The image and its version stay as they were, and the flag remains set even if a smaller
    // glyph fits later.
    overflowed_ = true;
    return false;
  }
  for (int row = 0; row < h; ++row)
    std::memcpy(&image_.pixels[static_cast<std::size_t>(rect.y + row) * kSize + rect.x],
                pixels + static_cast<std::size_t>(row) * w, static_cast<std::size_t>(w));
  ++image_.version;
  usedRows_ = std::max(usedRows_, rect.y + rect.h);
  // Rows run top to bottom, so the bitmap's bottom edge is its last row.
  uv0 = {static_cast<float>(rect.x) / kSize, static_cast<float>(rect.y + h) / kSize};
  uv1 = {static_cast<float>(rect.x + w) / kSize, static_cast<float>(rect.y) / kSize};
  return true;
}

// Replaces the whole image, so uvs handed out earlier are only right if they belong to the
// restored pixels. A wrong size or row count is refused before anything changes.
bool GlyphAtlas::Restore(std::vector<std::uint8_t> pixels, int usedRows) {
  if (pixels.size() != image_.pixels.size() || usedRows < 0 || usedRows > kSize) return false;
  image_.pixels = std::move(pixels);
  ++image_.version;
  usedRows_ = usedRows;
  stbrp_init_target(&packer_->context, kSize, kSize, packer_->nodes.data(), kSize);
  // The packer starts empty, so one full-width rectangle reserves the restored rows and new glyphs
  // land below them.
  if (usedRows > 0) {
    stbrp_rect taken{};
    taken.w = kSize;
    taken.h = usedRows;
    stbrp_pack_rects(&packer_->context, &taken, 1);
  }
  return true;
}

struct Font::Face {
  // The fontinfo points into these bytes, so they must outlive it and not move once stbtt_InitFont
  // has run.
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  float emScale = 0;  // em units per font unit
  float ascent = 0;   // em units
  float descent = 0;
  float lineGap = 0;
};

Font::Font(std::string path, GlyphAtlas& atlas)
    : path_(std::move(path)), atlas_(atlas), face_(std::make_unique<Face>()) {}

Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::string& path, GlyphAtlas& atlas, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "The font file " + path + " could not be opened.";
    return nullptr;
  }
  std::unique_ptr<Font> font(new Font(path, atlas));
  Face& face = *font->face_;
  in.seekg(0, std::ios::end);
  // A failed tellg gives -1, which becomes an empty buffer and ends in the "not a TrueType font"
  // error below.
  face.data.resize(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(face.data.data()),
          static_cast<std::streamsize>(face.data.size()));
  const int offset = face.data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face.data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&face.info, face.data.data(), offset)) {
    error = "The font file " + path + " is not a TrueType font.";
    return nullptr;
  }
  // Scaling the em to 1 makes every metric a fraction of the text size: in a face of 2048 units
  // per em, an advance of 1024 becomes 0.5, or 20 at size 40.
  face.emScale = stbtt_ScaleForMappingEmToPixels(&face.info, 1.0f);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&face.info, &ascent, &descent, &gap);
  face.ascent = ascent * face.emScale;
  face.descent = descent * face.emScale;
  face.lineGap = gap * face.emScale;
  return font;
}

// Depends on the bytes of the file alone, so a moved or renamed font keeps its fingerprint.
std::uint64_t Font::fingerprint() const {
  std::uint64_t hash = 1469598103934665603ull;
  for (unsigned char byte : face_->data) hash = (hash ^ byte) * 1099511628211ull;
  return hash;
}

void Font::Prerender(std::u32string_view codePoints) {
  for (char32_t cp : codePoints) {
    Glyph& glyph = GlyphFor(cp);
    if (!glyph.rendered) Render(glyph);
  }
}

// Letters the face lacks are left out, since GlyphFor makes them again as copies of the fallback.
void Font::ExportGlyphs(std::vector<BakedGlyph>& out) const {
  for (const auto& [cp, g] : glyphs_)
    if (g.rendered && HasGlyph(cp))
      out.push_back({cp, g.visible, g.uv0, g.uv1, g.boxMin, g.boxMax});
}

void Font::ImportGlyphs(const std::vector<BakedGlyph>& glyphs) {
  for (const BakedGlyph& baked : glyphs) {
    // GlyphFor supplies the index and advance from the face; the baked data holds only the
    // picture. Marking it rendered stops Render from packing it a second time.
    Glyph& glyph = GlyphFor(baked.codePoint);
    glyph.rendered = true;
    glyph.visible = baked.visible;
    glyph.uv0 = baked.uv0;
    glyph.uv1 = baked.uv1;
    glyph.boxMin = baked.boxMin;
    glyph.boxMax = baked.boxMax;
  }
}

bool Font::HasGlyph(char32_t codePoint) const {
  return stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codePoint)) != 0;
}

float Font::Ascent(float size) const {
  return face_->ascent * size;
}
float Font::Descent(float size) const {
  return face_->descent * size;
}
float Font::LineHeight(float size) const {
  // The descent is negative below the baseline, so subtracting it adds height: 0.8, -0.2 and a gap
  // of 0.1 give 1.1, or 22 at size 20.
  return (face_->ascent - face_->descent + face_->lineGap) * size;
}

// Returns a reference into glyphs_. The text loops hold the previous glyph across further calls,
// so the container must not move its elements when it grows.
Font::Glyph& Font::GlyphFor(char32_t codePoint) {
  if (const auto it = glyphs_.find(codePoint); it != glyphs_.end()) return it->second;
  if (codePoint == '\t') return glyphs_[codePoint] = GlyphFor(' ');  // spaces draw nothing
  int index = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(codePoint));
  // Excluding both fallback marks ends the recursion: a face without '?' uses its glyph 0 for it.
  if (index == 0 && codePoint != kReplacementChar && codePoint != '?') {
    // A letter the face lacks reads as the replacement mark, so the player sees something.
    Glyph& fallback = GlyphFor(HasGlyph(kReplacementChar) ? kReplacementChar : U'?');
    if (!fallback.rendered) Render(fallback);  // so the copy shares its atlas space
    return glyphs_[codePoint] = fallback;
  }
  Glyph glyph;
  glyph.index = index;
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&face_->info, index, &advance, &bearing);
  glyph.advance = advance * face_->emScale;
  return glyphs_[codePoint] = glyph;
}

void Font::Render(Glyph& glyph) {
  // Set before the work, so a glyph with no outline or no room in the atlas is not tried again at
  // each layout.
  glyph.rendered = true;
  const float scale = stbtt_ScaleForMappingEmToPixels(&face_->info, GlyphAtlas::kBasePixels);
  int w = 0, h = 0, xoff = 0, yoff = 0;
  unsigned char* sdf =
      stbtt_GetGlyphSDF(&face_->info, scale, glyph.index, GlyphAtlas::kPadding,
                        GlyphAtlas::kEdgeValue, GlyphAtlas::kValuePerTexel, &w, &h, &xoff, &yoff);
  if (!sdf) return;  // no outline: a space
  if (atlas_.Insert(sdf, w, h, glyph.uv0, glyph.uv1)) {
    glyph.visible = true;
    const float px = 1.0f / GlyphAtlas::kBasePixels;
    // The bitmap's y runs down from the baseline and the box's runs up, hence the signs: yoff -30
    // with h 40 spans -10 to 30 pixels, then is divided by kBasePixels.
    glyph.boxMin = {xoff * px, -(yoff + h) * px};
    glyph.boxMax = {(xoff + w) * px, -yoff * px};
  }
  stbtt_FreeSDF(sdf, nullptr);
}

float Font::Kern(const Glyph& left, const Glyph& right) const {
  return stbtt_GetGlyphKernAdvance(&face_->info, left.index, right.index) * face_->emScale;
}

// Adds up advances and kerning in em units and scales once at the end. It renders nothing itself,
// though a letter missing from the face may make GlyphFor render the fallback. DecodeUtf8 must
// move `pos` forward, or the loop would not end.
float Font::Measure(std::string_view utf8, float size) {
  float pen = 0;
  const Glyph* previous = nullptr;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const Glyph& glyph = GlyphFor(DecodeUtf8(utf8, pos));
    if (previous) pen += Kern(*previous, glyph);
    pen += glyph.advance;
    previous = &glyph;
  }
  return pen * size;
}

// Gives one stop before the text and one after each decoded code point, so three letters give four
// stops.
void Font::CaretStops(std::string_view utf8, float size, std::vector<float>& out) {
  out.clear();
  out.push_back(0);
  float pen = 0;
  const Glyph* previous = nullptr;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const Glyph& glyph = GlyphFor(DecodeUtf8(utf8, pos));
    if (previous) pen += Kern(*previous, glyph);
    pen += glyph.advance;
    out.push_back(pen * size);
    previous = &glyph;
  }
}

// Appends to `out` without clearing it, which lets LayoutBlock collect several lines. `pen` starts
// on the baseline, and the returned x is where following text would begin. A space moves the pen
// but adds no quad.
float Font::LayoutLine(std::string_view utf8, float size, Vec2 pen, std::vector<GlyphQuad>& out) {
  const Glyph* previous = nullptr;
  for (std::size_t pos = 0; pos < utf8.size();) {
    Glyph& glyph = GlyphFor(DecodeUtf8(utf8, pos));
    if (!glyph.rendered) Render(glyph);
    if (previous) pen.x += Kern(*previous, glyph) * size;
    if (glyph.visible)
      out.push_back({pen + glyph.boxMin * size, pen + glyph.boxMax * size, glyph.uv0, glyph.uv1});
    pen.x += glyph.advance * size;
    previous = &glyph;
  }
  return pen.x;
}

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t';
}

std::string_view TrimEnd(std::string_view s) {
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

void Font::LayoutBlock(std::string_view utf8, float size, Vec2 boxMin, Vec2 boxSize,
                       TextAnchor anchor, bool wrap, float lineSpacing,
                       std::vector<GlyphQuad>& out) {
  // Break into lines: at '\n', and with wrapping at the last space that keeps a line inside
  // the box (a word longer than the box keeps a line of its own).
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  // `<=` lets text ending in '\n' yield a last empty line, and empty text yield one line, so
  // `lines.size() - 1` below cannot wrap around.
  while (start <= utf8.size()) {
    const std::size_t newline = utf8.find('\n', start);
    std::string_view paragraph = utf8.substr(
        start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
    // Each pass takes one line off the front. If "aa bb" fits but "aa bb cc" does not, the cut
    // moves from 2 to 5 and "cc" stays for the next pass.
    while (wrap && Measure(TrimEnd(paragraph), size) > boxSize.x) {
      std::size_t cut = std::string_view::npos;
      for (std::size_t i = paragraph.find(' '); i != std::string_view::npos;
           i = paragraph.find(' ', i + 1)) {
        if (Measure(TrimEnd(paragraph.substr(0, i)), size) > boxSize.x) break;
        cut = i;
      }
      // Even the first word is too wide, so it is cut at its own space and overflows; with no
      // space left, the rest becomes the last line.
      if (cut == std::string_view::npos) {
        cut = paragraph.find(' ');
        if (cut == std::string_view::npos) break;
      }
      lines.push_back(TrimEnd(paragraph.substr(0, cut)));
      paragraph.remove_prefix(cut);
      while (!paragraph.empty() && IsSpace(paragraph.front())) paragraph.remove_prefix(1);
    }
    lines.push_back(paragraph);
    if (newline == std::string_view::npos) break;
    start = newline + 1;
  }

  // Anchors count row by row from the top left, three to a row: value 5 is column 2, row 1, the
  // right edge at middle height.
  const int column = static_cast<int>(anchor) % 3;
  const int row = static_cast<int>(anchor) / 3;
  const float step = LineHeight(size) * lineSpacing;
  const float blockHeight = Ascent(size) - Descent(size) + step * (lines.size() - 1);
  float top = boxMin.y + boxSize.y;
  // Centres the block: a box 100 high with a block of 40 puts the top at 70, leaving 30 above and
  // below.
  if (row == 1) top = boxMin.y + (boxSize.y + blockHeight) * 0.5f;
  if (row == 2) top = boxMin.y + blockHeight;
  float baseline = top - Ascent(size);
  for (std::string_view line : lines) {
    float x = boxMin.x;
    if (column != 0) {
      const float width = Measure(line, size);
      x = column == 1 ? boxMin.x + (boxSize.x - width) * 0.5f : boxMin.x + boxSize.x - width;
    }
    LayoutLine(line, size, {x, baseline}, out);
    baseline -= step;
  }
}

}  // namespace sr
