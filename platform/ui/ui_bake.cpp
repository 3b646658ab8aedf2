/*
 * Saves the packed sprite and glyph atlases as raw pixels beside plain-text tables, and rebuilds
 * them from those files. Writer and readers share the format with no version field, so the order
 * of fields in WriteUiBake must change together with ReadSpriteBake or ReadGlyphBake. The readers
 * check the numbers they parse and gather results in locals, and touch the caller's atlas or faces
 * only after the whole table has been read. Sprites and glyphs are read independently, so one can
 * fail without the other.
 */
#include "platform/ui/ui_bake.h"

#include <filesystem>
#include <fstream>
#include <cmath>
#include <iomanip>
#include <sstream>

#include "platform/ui/font.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/ui_assets.h"

namespace sr {

namespace {

// Raw pixels: decoding a PNG of this size would cost more start-up time than reading it.
bool SavePixels(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size,
                std::string& error) {
  // Binary mode matters: on Windows, text mode would expand each 0x0A byte and change the file's
  // size, which LoadPixels compares exactly.
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (out) return true;
  error = "Could not write " + path.string() + ".";
  return false;
}

// Sizes the buffer only once the file is known to hold exactly `size` bytes.
bool LoadPixels(const std::filesystem::path& path, std::vector<std::uint8_t>& out,
                std::size_t size) {
  std::error_code ec;
  // The error_code overloads report a missing or unreadable file as a plain false instead of
  // throwing.
  if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) != size ||
      ec)
    return false;
  std::ifstream in(path, std::ios::binary);
  out.resize(size);
  in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size));
  // The read must deliver all `size` bytes and the peek must find nothing after them, which also
  // catches a file that grew since its size was taken.
  return in && in.peek() == std::ifstream::traits_type::eof();
}

constexpr std::size_t kMostBakedGlyphs = 4096;  // a face's baked letters are a few hundred
constexpr float kMostGlyphEms = 16;  // a glyph's box reaches at most this far from the pen

bool InUnit(Vec2 uv) { return uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1; }
bool NearPen(Vec2 at) { return std::fabs(at.x) <= kMostGlyphEms && std::fabs(at.y) <= kMostGlyphEms; }

// A glyph the text layout can use: a real code point, texture corners inside the atlas and
// a box of sane size (NaN fails every comparison).
bool Sound(const BakedGlyph& g, std::uint32_t codePoint) {
  return codePoint <= 0x10FFFF && InUnit(g.uv0) && InUnit(g.uv1) && NearPen(g.boxMin) &&
         NearPen(g.boxMax);
}

}  // namespace

std::u32string BakedLetters() {
  std::u32string letters;
  // 0x20 to 0x7E gives 95 letters and 0xA0 to 0xFF another 96; the gap between them holds only
  // control codes.
  for (char32_t c = 0x20; c < 0x7F; ++c) letters.push_back(c);
  for (char32_t c = 0xA0; c <= 0xFF; ++c) letters.push_back(c);
  letters += U"\u2013\u2014\u2018\u2019\u201C\u201D\u2026\u2022\u20AC\uFFFD";
  letters += U"\u2699";  // the settings button's gear
  return letters;
}

bool WriteUiBake(const std::string& dir, const UiAssets& assets, std::string& error) {
  std::error_code ec;
  // `ec` is not examined: if the folder could not be made, opening the first file in it fails and
  // SavePixels reports that.
  std::filesystem::create_directories(dir, ec);
  const std::filesystem::path base(dir);

  const SpriteAtlas& sprites = assets.sprites();
  const AtlasImage& picture = sprites.image();
  if (!SavePixels(base / "sprites.rgba", picture.pixels.data(), picture.pixels.size(), error))
    return false;
  std::ofstream index(base / "sprites.txt");
  index << "size " << picture.width << ' ' << picture.height << '\n';
  const float w = static_cast<float>(picture.width);
  const float h = static_cast<float>(picture.height);
  // Positions go out as whole pixels of the top-left corner, which is why y comes from uv1, the
  // top-right corner. Names are written bare and read back up to the next whitespace, so a name
  // must not contain any.
  for (const Sprite& s : sprites.sprites())
    index << s.name << ' ' << std::lround(s.uv0.x * w) << ' ' << std::lround(s.uv1.y * h) << ' '
          << std::lround(s.size.x) << ' ' << std::lround(s.size.y) << '\n';

  const GlyphAtlas& glyphs = assets.glyphs();
  // Just the rows in use are stored, at one byte per texel; ReadGlyphBake pads the rest.
  if (!SavePixels(base / "glyphs.r8", glyphs.image().pixels.data(),
                  static_cast<std::size_t>(glyphs.usedRows()) * GlyphAtlas::kSize, error))
    return false;
  std::ofstream table(base / "glyphs.txt");
  // Nine significant digits are enough for a float to survive the trip through decimal text
  // unchanged.
  table << std::setprecision(9) << "rows " << glyphs.usedRows() << '\n';
  for (bool bold : {false, true}) {
    const Font* font = assets.font(bold);
    // font(true) hands back the regular face when bold is missing; without this check that face
    // would be written twice.
    if (!font || (bold && font == assets.font(false))) continue;
    std::vector<BakedGlyph> baked;
    font->ExportGlyphs(baked);
    table << "face " << font->fingerprint() << ' ' << baked.size() << '\n';
    for (const BakedGlyph& g : baked)
      table << static_cast<std::uint32_t>(g.codePoint) << ' ' << g.visible << ' ' << g.uv0.x << ' '
            << g.uv0.y << ' ' << g.uv1.x << ' ' << g.uv1.y << ' ' << g.boxMin.x << ' ' << g.boxMin.y
            << ' ' << g.boxMax.x << ' ' << g.boxMax.y << '\n';
  }
  if (!index || !table) {
    error = "Could not write the picture index in " + dir + ".";
    return false;
  }
  return true;
}

bool ReadSpriteBake(const std::string& dir, SpriteAtlas& out) {
  const std::filesystem::path base(dir);
  std::ifstream index(base / "sprites.txt");
  std::string word;
  int w = 0, h = 0;
  // The 8192 limit caps the pixel buffer at 8192 × 8192 × 4 bytes, 256 MiB, whatever the file
  // says.
  if (!(index >> word >> w >> h) || word != "size" || w <= 0 || h <= 0 || w > 8192 || h > 8192)
    return false;
  std::vector<std::uint8_t> pixels;
  if (!LoadPixels(base / "sprites.rgba", pixels, static_cast<std::size_t>(w) * h * 4)) return false;
  std::vector<Sprite> sprites;
  std::string name;
  int x = 0, y = 0, sw = 0, sh = 0;
  while (index >> name >> x >> y >> sw >> sh) {
    // Compared as differences: x + width could overflow.
    if (x < 0 || y < 0 || sw <= 0 || sh <= 0 || x > w || y > h || sw > w - x || sh > h - y)
      return false;
    // Turns pixels back into texture coordinates, with v growing downwards. In a 256 × 128 atlas,
    // a 32 × 16 picture at (2, 4) gets uv0 = (2/256, 20/128) and uv1 = (34/256, 4/128).
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    sprites.push_back({name,
                       {x / fw, (y + sh) / fh},
                       {(x + sw) / fw, y / fh},
                       {static_cast<float>(sw), static_cast<float>(sh)}});
  }
  // A word where a number belongs also ends the loop, but with text still unread, so eof tells
  // that apart from a normal end. An index without pictures counts as a failure too.
  if (!index.eof() || sprites.empty()) return false;
  AtlasImage image;
  image.width = w;
  image.height = h;
  image.channels = 4;
  image.pixels = std::move(pixels);
  image.version = 1;
  out = SpriteAtlas::FromParts(std::move(image), std::move(sprites));
  return true;
}

// Entries in `faces` may be null and are skipped. A face whose fingerprint is not in the table
// gets no glyphs, and that alone does not make the result false.
bool ReadGlyphBake(const std::string& dir, GlyphAtlas& atlas, const std::vector<Font*>& faces) {
  const std::filesystem::path base(dir);
  std::ifstream table(base / "glyphs.txt");
  std::string word;
  int rows = 0;
  if (!(table >> word >> rows) || word != "rows" || rows < 0 || rows > GlyphAtlas::kSize)
    return false;
  std::vector<std::uint8_t> restored;
  if (!LoadPixels(base / "glyphs.r8", restored, static_cast<std::size_t>(rows) * GlyphAtlas::kSize))
    return false;
  // Grows the buffer to the full square atlas, with zeros below the stored rows. `rows` is at most
  // kSize, so this never cuts pixels off.
  restored.resize(static_cast<std::size_t>(GlyphAtlas::kSize) * GlyphAtlas::kSize, 0);
  // Read every face first: a damaged table must not leave a half-restored atlas.
  std::vector<std::pair<Font*, std::vector<BakedGlyph>>> found;
  std::uint64_t fingerprint = 0;
  std::size_t count = 0;
  while (table >> word >> fingerprint >> count) {
    if (word != "face") return false;
    // Stays null when no loaded face has this fingerprint. The glyph lines must still be parsed to
    // reach the next face, and are dropped at the end.
    Font* match = nullptr;
    for (Font* f : faces)
      if (f && f->fingerprint() == fingerprint) match = f;
    // The count is the file's word: it bounds the loop, never an allocation up front.
    if (count > kMostBakedGlyphs) return false;
    std::vector<BakedGlyph> glyphs;
    for (std::size_t i = 0; i < count; ++i) {
      BakedGlyph g;
      // The code point is stored as a decimal number ('A' is 65), so it is read into an integer
      // first and then assigned.
      std::uint32_t cp = 0;
      if (!(table >> cp >> g.visible >> g.uv0.x >> g.uv0.y >> g.uv1.x >> g.uv1.y >> g.boxMin.x >>
            g.boxMin.y >> g.boxMax.x >> g.boxMax.y) ||
          !Sound(g, cp))
        return false;
      g.codePoint = cp;
      glyphs.push_back(g);
    }
    found.emplace_back(match, std::move(glyphs));
  }
  if (!table.eof()) return false;
  // First change outside this function. The pixels go in before the glyphs, whose texture
  // coordinates point into them, and a refused restore leaves the faces without imports.
  if (!atlas.Restore(std::move(restored), rows)) return false;
  for (auto& [font, glyphs] : found)
    if (font) font->ImportGlyphs(glyphs);
  return true;
}

}  // namespace sr
