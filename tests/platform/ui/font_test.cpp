/*
 * Follows text from UTF-8 bytes through code points to measured widths and glyph quads. The font
 * tests share one set of assets, and its glyph atlas gains letters as they are first laid out, so
 * what an earlier test drew is still there for a later one. For that reason the atlas test
 * compares version numbers taken around a layout and expects no fixed value. Positions have y
 * upward, with the baseline at the given origin.
 */
#include "platform/ui/font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "platform/ui/utf8.h"
#include "ui_test_world.h"

namespace sr {
namespace {

using testing::SharedAssets;

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::vector<char32_t> codePoints;
};
void PrintTo(const DecodeCase& c, std::ostream* os) {
  *os << c.name;
}

class Utf8Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decoding, DecodesOrReplaces) {
  const DecodeCase& c = GetParam();
  std::vector<char32_t> got;
  // DecodeUtf8 moves pos on by itself. It has to advance by at least one byte on bad input too, or
  // this loop would never end.
  for (std::size_t pos = 0; pos < c.bytes.size();) got.push_back(DecodeUtf8(c.bytes, pos));
  EXPECT_EQ(got, c.codePoints) << c.name;
}

// Bad input gives one replacement mark per byte: the overlong pair C0 AF gives two, the encoded
// surrogate three, and the truncated E2 82 two. In "\x80z" the z ends the hex escape because it is
// no hex digit; a letter from a to f would become part of the number.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8Decoding,
    ::testing::Values(DecodeCase{"ascii", "a1", {U'a', U'1'}},
                      DecodeCase{"division and times", "÷×", {0xF7, 0xD7}},
                      DecodeCase{"three bytes", "€", {0x20AC}},
                      DecodeCase{"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
                      DecodeCase{"lone continuation", "\x80z", {kReplacementChar, U'z'}},
                      DecodeCase{"overlong", "\xC0\xAF", {kReplacementChar, kReplacementChar}},
                      DecodeCase{"surrogate",
                                 "\xED\xA0\x80",
                                 {kReplacementChar, kReplacementChar, kReplacementChar}},
                      DecodeCase{"truncated", "\xE2\x82", {kReplacementChar, kReplacementChar}}),
    [](const auto& info) {
      std::string name = info.param.name;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST(Utf8Encoding, RoundTripsEveryPlane) {
  // These take one, two, three and four bytes in turn. The check on pos shows that decoding used
  // up exactly what was written.
  for (char32_t cp : {U'A', char32_t{0xF7}, char32_t{0x20AC}, char32_t{0x1F600}}) {
    std::string s;
    AppendUtf8(s, cp);
    std::size_t pos = 0;
    EXPECT_EQ(DecodeUtf8(s, pos), cp);
    EXPECT_EQ(pos, s.size());
  }
}

TEST(FontMeasure, WidthGrowsWithTextAndScalesWithSize) {
  Font& font = *SharedAssets().font(false);
  const float one = font.Measure("Level 12", 40);
  EXPECT_GT(one, 100);
  EXPECT_LT(one, 200);
  EXPECT_NEAR(font.Measure("Level 12", 80), one * 2, 1e-3f);
  EXPECT_GT(font.Measure("Level 123", 40), one);
  EXPECT_GT(SharedAssets().font(true)->Measure("Level 12", 40), one);  // bold is wider
  EXPECT_GT(font.LineHeight(40), font.Ascent(40) - font.Descent(40) - 1e-3f);
}

TEST(FontGlyphs, DivisionAndTimesSignsAreInTheFaceAndDrawn) {
  Font& font = *SharedAssets().font(false);
  for (char32_t cp : {char32_t{0xF7}, char32_t{0xD7}}) EXPECT_TRUE(font.HasGlyph(cp));
  const AtlasImage& atlas = SharedAssets().glyphs().image();
  std::vector<GlyphQuad> quads;
  font.LayoutLine("÷×", 40, {0, 0}, quads);
  ASSERT_EQ(quads.size(), 2u);
  for (const GlyphQuad& q : quads) {
    EXPECT_GT(q.max.x - q.min.x, 10);
    // The letter's inside (distance above the edge value) is in the atlas under its quad.
    int inside = 0;
    // The smaller and larger ends are picked by min and max because v runs downward in the atlas,
    // so uv0.y may be the larger one.
    const int x0 = static_cast<int>(std::min(q.uv0.x, q.uv1.x) * atlas.width);
    const int x1 = static_cast<int>(std::max(q.uv0.x, q.uv1.x) * atlas.width);
    const int y0 = static_cast<int>(std::min(q.uv0.y, q.uv1.y) * atlas.height);
    const int y1 = static_cast<int>(std::max(q.uv0.y, q.uv1.y) * atlas.height);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (atlas.pixels[static_cast<std::size_t>(y) * atlas.width + x] > GlyphAtlas::kEdgeValue)
          ++inside;
    EXPECT_GT(inside, 20);
  }
  // ÷ sits above the baseline and below the cap height.
  EXPECT_GT(quads[0].min.y, -5);
  EXPECT_LT(quads[0].max.y, 40);
}

// A letter is stored once and scaled to the size asked for, so drawing it at 60 after 20 must
// leave the version alone. The version is read after the first layout, which may or may not have
// added letters. The last step works only while nothing has put Ж in the atlas earlier, neither a
// bake nor another test.
TEST(FontGlyphs, NewLettersGrowTheAtlasVersionOnce) {
  Font& font = *SharedAssets().font(false);
  std::vector<GlyphQuad> quads;
  font.LayoutLine("Ωψ", 20, {0, 0}, quads);
  const auto version = SharedAssets().glyphs().image().version;
  font.LayoutLine("Ωψ", 60, {0, 0}, quads);
  EXPECT_EQ(SharedAssets().glyphs().image().version, version);
  font.LayoutLine("Ж", 20, {0, 0}, quads);
  EXPECT_GT(SharedAssets().glyphs().image().version, version);
}

TEST(FontGlyphs, MissingLettersDrawTheReplacementMark) {
  Font& font = *SharedAssets().font(false);
  const char32_t unassigned = 0x0FFFF0;  // private use plane, not in DejaVu
  ASSERT_FALSE(font.HasGlyph(unassigned));
  std::string text;
  AppendUtf8(text, unassigned);
  std::vector<GlyphQuad> quads;
  font.LayoutLine(text, 40, {0, 0}, quads);
  EXPECT_EQ(quads.size(), 1u);
  // The three bytes are U+FFFD in UTF-8, so the missing letter must be exactly as wide as the mark
  // drawn in its place.
  EXPECT_NEAR(font.Measure(text, 40), font.Measure("\xEF\xBF\xBD", 40), 1e-4f);
}

// The width is known only once the font has measured it, so expectLeft picks a formula unless it
// is 0, the box's left edge. A value below 0 asks for (400 - width) / 2 and one above 1 for 400 -
// width.
struct AlignCase {
  const char* name;
  TextAnchor anchor;
  float expectLeft;  // where the line starts in a 400-wide box at x 0
};
void PrintTo(const AlignCase& c, std::ostream* os) {
  *os << c.name;
}

class FontBlockAlignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(FontBlockAlignment, LinePlacedByAlignment) {
  const AlignCase& c = GetParam();
  Font& font = *SharedAssets().font(false);
  const float width = font.Measure("HUD", 40);
  std::vector<GlyphQuad> quads;
  font.LayoutBlock("HUD", 40, {0, 0}, {400, 200}, c.anchor, false, 1, quads);
  ASSERT_EQ(quads.size(), 3u);
  const float expected = c.expectLeft < 0   ? (400 - width) * 0.5f
                         : c.expectLeft > 1 ? 400 - width
                                            : 0;
  // The H's left bearing is small but not zero; the box edge is within a few units.
  EXPECT_NEAR(quads[0].min.x, expected, 5) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, FontBlockAlignment,
                         ::testing::Values(AlignCase{"left", TextAnchor::MiddleLeft, 0},
                                           AlignCase{"centre", TextAnchor::MiddleCenter, -1},
                                           AlignCase{"right", TextAnchor::MiddleRight, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FontBlock, WrapsBetweenWordsAndStacksLinesDownward) {
  Font& font = *SharedAssets().font(false);
  std::vector<GlyphQuad> oneLine, wrapped;
  font.LayoutBlock("Tap to continue", 40, {0, 0}, {1000, 300}, TextAnchor::UpperLeft, true, 1,
                   oneLine);
  font.LayoutBlock("Tap to continue", 40, {0, 0}, {200, 300}, TextAnchor::UpperLeft, true, 1,
                   wrapped);
  // Wrapping may move letters but not lose or add them; a space at the break draws nothing in
  // either layout.
  ASSERT_EQ(oneLine.size(), wrapped.size());
  const auto [lowest, highest] =
      std::minmax_element(wrapped.begin(), wrapped.end(),
                          [](const GlyphQuad& a, const GlyphQuad& b) { return a.min.y < b.min.y; });
  // Bottoms of letters are compared, and these differ a little within a line, as with the p of
  // "Tap". Nearly a full line height between them can therefore only come from a second line.
  EXPECT_GT(highest->min.y - lowest->min.y, font.LineHeight(40) * 0.9f);
  for (const GlyphQuad& q : wrapped) EXPECT_LE(q.max.x, 200 + 5);
  // Upper alignment: the first line's letters reach up to the top of the box.
  EXPECT_NEAR(highest->max.y, 300, 12);
}

}  // namespace
}  // namespace sr
