/*
 * Writes small bake folders by hand and checks that the readers refuse damaged ones, leaving the
 * atlas empty, and restore a sound one. The shared fixture turns a test parameter into an index
 * file and a pixel file in a scratch folder, which each test reads into a fresh atlas. The derived
 * fixtures only give sprite and glyph damage suites of their own, so that neither set of values
 * runs through the other's tests.
 */
#include "platform/ui/ui_bake.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/testing/scratch_folder.h"
#include "platform/ui/font.h"
#include "platform/ui/sprite_atlas.h"

namespace sr {
namespace {

namespace fs = std::filesystem;

// A bake folder written by hand: an index and the raw pixels it promises.
struct BakeCase {
  const char* name;
  std::string index;        // sprites.txt or glyphs.txt
  std::size_t pixelBytes;   // of sprites.rgba or glyphs.r8
};

void PrintTo(const BakeCase& c, std::ostream* os) { *os << c.name; }

class UiBakeFiles : public testing::TestWithParam<BakeCase> {
 protected:
  // Both streams are temporaries, so each file is flushed and closed at its semicolon, before a
  // reader opens it.
  void Write(const char* indexName, const char* pixelsName) {
    std::ofstream(dir_ / indexName) << GetParam().index;
    std::ofstream(dir_ / pixelsName, std::ios::binary) << std::string(GetParam().pixelBytes, '\0');
  }
  const ScratchFolder scratch_{"ui-bake"};
  // Must stay declared after scratch_: members are initialised in declaration order and this one
  // reads scratch_.
  const fs::path dir_ = scratch_.path();
};

class DamagedSpriteBake : public UiBakeFiles {};

TEST_P(DamagedSpriteBake, IsRefusedAndTheAtlasKept) {
  Write("sprites.txt", "sprites.rgba");
  SpriteAtlas atlas;
  EXPECT_FALSE(ReadSpriteBake(dir_.string(), atlas)) << GetParam().index;
  EXPECT_TRUE(atlas.sprites().empty());
}

// In the first case 2147483000 + 2000 is 2147485000, above the 32-bit int limit of 2147483647, so
// a wrapped sum would turn negative and slip under an edge check.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSpriteBake,
    testing::Values(
        BakeCase{"WidthOverflowsPastTheEdge", "size 64 64\nicon 2147483000 0 2000 8\n", 64 * 64 * 4},
        BakeCase{"HeightOverflowsPastTheEdge", "size 64 64\nicon 0 2147483000 8 2000\n", 64 * 64 * 4},
        BakeCase{"PastTheRightEdge", "size 64 64\nicon 60 0 8 8\n", 64 * 64 * 4},
        BakeCase{"PixelsShort", "size 64 64\nicon 0 0 8 8\n", 64 * 64 * 4 - 1},
        BakeCase{"HugeAtlasWithFewPixels", "size 8192 8192\nicon 0 0 8 8\n", 16}),
    [](const testing::TestParamInfo<BakeCase>& info) { return std::string(info.param.name); });

class DamagedGlyphBake : public UiBakeFiles {};

TEST_P(DamagedGlyphBake, IsRefusedAndTheAtlasKept) {
  Write("glyphs.txt", "glyphs.r8");
  GlyphAtlas atlas;
  EXPECT_FALSE(ReadGlyphBake(dir_.string(), atlas, {})) << GetParam().index;
  EXPECT_EQ(atlas.usedRows(), 0);
}

constexpr std::size_t kRow = GlyphAtlas::kSize;  // bytes in one row of the glyph atlas

// The code point, corner and box cases each change one field of the glyph line that the sound bake
// below uses, so only that field can explain the refusal. 1114112 is 0x110000, one past the last
// Unicode code point.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedGlyphBake,
    testing::Values(
        BakeCase{"CountOfEveryGlyphThereIs", "rows 1\nface 7 18446744073709551615\n", kRow},
        BakeCase{"CountBeyondItsLines", "rows 1\nface 7 3\n65 1 0 0 0.1 0.1 0 0 0.5 0.7\n", kRow},
        BakeCase{"CodePointBeyondUnicode", "rows 1\nface 7 1\n1114112 1 0 0 0.1 0.1 0 0 0.5 0.7\n",
                 kRow},
        BakeCase{"CornerOutsideTheAtlas", "rows 1\nface 7 1\n65 1 0 0 1.5 0.1 0 0 0.5 0.7\n", kRow},
        BakeCase{"BoxOfAThousandEms", "rows 1\nface 7 1\n65 1 0 0 0.1 0.1 0 0 1000 0.7\n", kRow},
        BakeCase{"RowsBeyondThePixels", "rows 2\nface 7 0\n", kRow}),
    [](const testing::TestParamInfo<BakeCase>& info) { return std::string(info.param.name); });

TEST_P(UiBakeFiles, SoundGlyphBakeIsRestored) {
  Write("glyphs.txt", "glyphs.r8");
  GlyphAtlas atlas;
  EXPECT_TRUE(ReadGlyphBake(dir_.string(), atlas, {}));
  EXPECT_EQ(atlas.usedRows(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Sound, UiBakeFiles,
    testing::Values(BakeCase{"OneGlyph", "rows 1\nface 7 1\n65 1 0 0 0.1 0.1 0 0 0.5 0.7\n", kRow}),
    [](const testing::TestParamInfo<BakeCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sr
