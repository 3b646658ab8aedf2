/*
 * Builds small UI worlds, steps them and checks the quads that reach the draw list: their place,
 * texture coordinates, colour, outline and fill. Other tests skip the world and make quads by hand
 * to check the functions that work on a finished list: which quad hides those under it, which
 * quads can show and which may share a run. The atlas tests read pixels of the shared assets and
 * compare them with a fresh load. Screen y grows upwards, while atlas rows count from the top, so
 * a sprite's uv1.y marks its first row.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_draw_list.h"
#include "ui_test_world.h"

namespace sr {
namespace {

using testing::RectLayout;
using testing::SharedAssets;
using testing::UiWorld;

// Corners of a quad as a bounding box.
Rect Bounds(const UiQuad& q) {
  // The box spans the origin and the opposite corner; min and abs keep the size positive when an
  // axis points left or down. It suits only quads with sides along the screen axes, since others
  // reach past these two corners.
  const Vec2 a = q.origin, b = q.origin + q.axisX + q.axisY;
  return {glm::min(a, b), glm::abs(b - a)};
}

struct FillCase {
  const char* name;
  FillMethod method;
  // The side the fill starts from, read by method: 0 is left and 1 right for horizontal, 0 is
  // bottom and 1 top for vertical, and 2 is the top for Radial360.
  int origin;
  float amount;
  // A width of 0 means that no quad may be drawn at all, and the test then ends before it looks at
  // the other expectations.
  Rect expected;      // screen pixels, for a 400×200 image centred at (540, 960)
  Vec2 uvFrom, uvTo;  // the shown part in the picture's 0..1 coordinates
};
void PrintTo(const FillCase& c, std::ostream* os) {
  *os << c.name;
}

class UiImageFill : public ::testing::TestWithParam<FillCase> {};

// The share cuts the quad and its texture coordinates alike, so the picture is cropped and not
// squeezed. A quarter from the right of the 400-pixel image is 100 pixels wide, starts at 340 +
// 300 = 640 and shows u from 0.75 to 1.
TEST_P(UiImageFill, FilledImageShowsItsShareFromTheOrigin) {
  const FillCase& c = GetParam();
  UiWorld w;
  Image& image = w.MakeImage("bar", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200}, {0, 0}});
  image.sprite = "white";
  image.type = ImageType::Filled;
  image.fillMethod = c.method;
  image.fillOrigin = c.origin;
  image.fillAmount = c.amount;
  w.Step();
  const auto& quads = w.ui().drawList().quads;
  if (c.expected.size.x == 0) {
    EXPECT_TRUE(quads.empty()) << c.name;
    return;
  }
  ASSERT_EQ(quads.size(), 1u) << c.name;
  const Rect r = Bounds(quads[0]);
  EXPECT_NEAR(r.min.x, c.expected.min.x, 0.01f) << c.name;
  EXPECT_NEAR(r.min.y, c.expected.min.y, 0.01f) << c.name;
  EXPECT_NEAR(r.size.x, c.expected.size.x, 0.01f) << c.name;
  EXPECT_NEAR(r.size.y, c.expected.size.y, 0.01f) << c.name;
  const Sprite& white = *SharedAssets().sprites().Find("white");
  // span.y is negative, because uv0 is the picture's bottom and uv1 its top. Scaling by the span
  // lets the table count its fractions from the bottom left.
  const Vec2 span = white.uv1 - white.uv0;
  EXPECT_NEAR(quads[0].uv0.x, white.uv0.x + span.x * c.uvFrom.x, 1e-6f) << c.name;
  EXPECT_NEAR(quads[0].uv0.y, white.uv0.y + span.y * c.uvFrom.y, 1e-6f) << c.name;
  EXPECT_NEAR(quads[0].uv1.x, white.uv0.x + span.x * c.uvTo.x, 1e-6f) << c.name;
  EXPECT_NEAR(quads[0].uv1.y, white.uv0.y + span.y * c.uvTo.y, 1e-6f) << c.name;
  // Horizontal and vertical fills are finished once the quad is cut, so they are drawn as Full. A
  // radial fill keeps the whole quad and is marked instead.
  EXPECT_EQ(quads[0].fill, c.method == FillMethod::Radial360 ? UiFill::Radial360 : UiFill::Full);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UiImageFill,
    ::testing::Values(
        FillCase{"horizontal from left",
                 FillMethod::Horizontal,
                 0,
                 0.25f,
                 {{340, 860}, {100, 200}},
                 {0, 0},
                 {0.25f, 1}},
        FillCase{"horizontal from right",
                 FillMethod::Horizontal,
                 1,
                 0.25f,
                 {{640, 860}, {100, 200}},
                 {0.75f, 0},
                 {1, 1}},
        FillCase{"vertical from bottom",
                 FillMethod::Vertical,
                 0,
                 0.5f,
                 {{340, 860}, {400, 100}},
                 {0, 0},
                 {1, 0.5f}},
        FillCase{"vertical from top",
                 FillMethod::Vertical,
                 1,
                 0.5f,
                 {{340, 960}, {400, 100}},
                 {0, 0.5f},
                 {1, 1}},
        FillCase{"over one is full",
                 FillMethod::Horizontal,
                 0,
                 1.5f,
                 {{340, 860}, {400, 200}},
                 {0, 0},
                 {1, 1}},
        FillCase{
            "empty draws nothing", FillMethod::Horizontal, 0, 0, {{0, 0}, {0, 0}}, {0, 0}, {0, 0}},
        FillCase{"radial keeps the quad",
                 FillMethod::Radial360,
                 2,
                 0.3f,
                 {{340, 860}, {400, 200}},
                 {0, 0},
                 {1, 1}}),
    [](const auto& info) {
      // GoogleTest takes only letters, digits and underscores in these names, so the spaces have
      // to go.
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

// Amount and direction reach the quad unchanged, while origin 2 turns into 90 degrees, the same
// way of counting angles that RadialFillCovers uses.
TEST(UiImageFill, RadialFillPassesAmountAndStartAngle) {
  UiWorld w;
  Image& image = w.MakeImage("timer", {});
  image.type = ImageType::Filled;
  image.fillMethod = FillMethod::Radial360;
  image.fillOrigin = 2;  // top
  image.fillClockwise = false;
  image.fillAmount = 0.3f;
  w.Step();
  const UiQuad& q = w.ui().drawList().quads.at(0);
  EXPECT_FLOAT_EQ(q.fillAmount, 0.3f);
  EXPECT_FLOAT_EQ(q.fillStartDegrees, 90);
  EXPECT_FALSE(q.fillClockwise);
}

struct RadialCase {
  const char* name;
  // The place within the quad, from (0, 0) at the bottom left to (1, 1) at the top right; the
  // sweep turns about the middle.
  Vec2 st;
  // amount is a share of a full turn; start is in degrees, with 90 pointing up and 270 down.
  float amount, start;
  bool clockwise, covered;
};
void PrintTo(const RadialCase& c, std::ostream* os) {
  *os << c.name;
}

class UiRadialFill : public ::testing::TestWithParam<RadialCase> {};

TEST_P(UiRadialFill, CoversTheSweptPart) {
  const RadialCase& c = GetParam();
  EXPECT_EQ(RadialFillCovers(c.st, c.amount, c.start, c.clockwise), c.covered) << c.name;
}

// From 90 degrees a clockwise quarter sweeps to 0, the upper right, and a counter-clockwise one to
// 180, the upper left. Half a turn clockwise from 270 passes through the left side. The points for
// these partial fills lie in the middle of a swept or unswept part, so rounding at an edge cannot
// decide a case.
INSTANTIATE_TEST_SUITE_P(
    Table, UiRadialFill,
    ::testing::Values(
        // Quarter fill from the top, clockwise: the upper-right quarter.
        RadialCase{"quarter cw, upper right", {0.8f, 0.8f}, 0.25f, 90, true, true},
        RadialCase{"quarter cw, upper left", {0.2f, 0.8f}, 0.25f, 90, true, false},
        RadialCase{"quarter cw, lower right", {0.8f, 0.2f}, 0.25f, 90, true, false},
        RadialCase{"quarter ccw, upper left", {0.2f, 0.8f}, 0.25f, 90, false, true},
        RadialCase{"quarter ccw, upper right", {0.8f, 0.8f}, 0.25f, 90, false, false},
        RadialCase{"half from bottom cw, left", {0.1f, 0.5f}, 0.5f, 270, true, true},
        RadialCase{"half from bottom cw, right", {0.9f, 0.5f}, 0.5f, 270, true, false},
        RadialCase{"full covers all", {0.9f, 0.1f}, 1, 90, true, true},
        RadialCase{"empty covers none", {0.9f, 0.9f}, 0, 90, true, false}),
    [](const auto& info) {
      // These names hold commas as well as spaces, so anything but a letter or digit is replaced.
      // Names must still differ afterwards, because GoogleTest wants them unique.
      std::string name = info.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

// Lengths follow the canvas scale, 0.5 here, so a radius of 40 becomes 20 pixels. The group's
// alpha multiplies the image's own, 0.8 × 0.5 = 0.4, and leaves the blue of 0.6 as it was.
TEST(UiDrawing, ImagesCarryColourAlphaSpriteAndCornerRadiusInPixels) {
  UiWorld w({540, 960});  // half the reference
  Image& panel =
      w.MakeImage("panel", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 400}, {0, 0}});
  panel.color = {0.2f, 0.4f, 0.6f, 0.8f};
  panel.cornerRadius = 40;
  Image& coin = w.MakeImage("coin", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {0, 0}},
                            &panel.transform());
  coin.sprite = "coin";
  // The group sits on the panel but reaches the coin too, because the coin is its child: that quad
  // comes out with an alpha of 0.5.
  panel.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
  w.Step();
  const auto& list = w.ui().drawList();
  // The parent is drawn before its child, so the panel is quad 0 and the coin on top of it is quad
  // 1.
  ASSERT_EQ(list.quads.size(), 2u);
  EXPECT_EQ(list.quads[0].texture, UiTexture::None);
  EXPECT_FLOAT_EQ(list.quads[0].color.a, 0.4f);
  EXPECT_FLOAT_EQ(list.quads[0].color.b, 0.6f);
  EXPECT_FLOAT_EQ(list.quads[0].cornerRadius, 20);
  EXPECT_EQ(list.quads[1].texture, UiTexture::Sprites);
  EXPECT_FLOAT_EQ(list.quads[1].color.a, 0.5f);
  const Sprite& sprite = *SharedAssets().sprites().Find("coin");
  EXPECT_EQ(list.quads[1].uv0, sprite.uv0);
  EXPECT_EQ(list.quads[1].uv1, sprite.uv1);
  EXPECT_EQ(list.screenSize, Vec2(540, 960));
  ASSERT_NE(list.sprites, nullptr);
  ASSERT_NE(list.glyphs, nullptr);
  // The pixel arithmetic in the atlas tests below rests on these channel counts: one value per
  // pixel for glyphs, four for sprites with alpha last.
  EXPECT_EQ(list.glyphs->channels, 1);
  EXPECT_EQ(list.sprites->channels, 4);
}

TEST(UiDrawing, UnknownSpriteDrawsFlatAndWarnsOnce) {
  UiWorld w;
  std::vector<std::string> log;
  w.world().log().CaptureTo([&](const std::string& line) { log.push_back(line); });
  Image& image = w.MakeImage("odd", {});
  image.sprite = "no_such_picture";
  // Several frames are needed here, since one step could not show that the warning stays single
  // while the bad name is drawn again.
  w.Step(3);
  ASSERT_EQ(w.ui().drawList().quads.size(), 1u);
  EXPECT_EQ(w.ui().drawList().quads[0].texture, UiTexture::None);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("no_such_picture"), std::string::npos);
}

TEST(UiDrawing, RotatedElementKeepsItsShape) {
  UiWorld w;
  Image& image =
      w.MakeImage("spin", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}});
  image.transform().SetLocalEuler({0, 0, 90});
  w.Step();
  const UiQuad& q = w.ui().drawList().quads.at(0);
  // A quarter turn counter-clockwise points the 200-pixel width up and the 100-pixel height to the
  // left, hence the -100. The middle stays put at (540, 960).
  EXPECT_NEAR(q.axisX.x, 0, 1e-3f);
  EXPECT_NEAR(q.axisX.y, 200, 1e-3f);
  EXPECT_NEAR(q.axisY.x, -100, 1e-3f);
  EXPECT_NEAR(glm::length(q.origin + (q.axisX + q.axisY) * 0.5f - Vec2(540, 960)), 0, 1e-3f);
  // A point 90 pixels above the middle is within half of 200 but not within half of 100, so the
  // hit test must follow the turn to find it. The point 90 pixels to the right is the reverse: the
  // unturned image would hold it.
  EXPECT_EQ(w.ui().Raycast({540, 960 + 90}), &image);  // inside only once turned
  EXPECT_EQ(w.ui().Raycast({540 + 90, 960}), nullptr);
}

TEST(UiDrawing, TextBecomesGlyphQuadsWithOutlineEdge) {
  UiWorld w({540, 960});
  Text& text = w.MakeRect("label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 100}, {0, 0}})
                   .gameObject()
                   .AddComponent<Text>();
  text.text = "7 × 3 ÷ 2";
  text.fontSize = 60;
  text.color = {1, 1, 0, 1};
  text.outlineWidth = 4;
  text.outlineColor = {0, 0, 0.5f, 1};
  w.Step();
  const auto& quads = w.ui().drawList().quads;
  // Spaces draw nothing; each letter is drawn twice: every outline first, then every fill,
  // so no letter's outline lies over its neighbour's fill.
  ASSERT_EQ(quads.size(), 10u);
  for (std::size_t i = 0; i < quads.size(); ++i) {
    const UiQuad& q = quads[i];
    // The text has five visible characters, so quads 0 to 4 are outlines and 5 to 9 are the fills
    // in the same order.
    const bool outline = i < 5;
    EXPECT_EQ(q.texture, UiTexture::Glyphs);
    EXPECT_LT(q.outlineEdge, w.ui().drawList().glyphEdge) << "one shader for both passes";
    EXPECT_GT(q.outlineEdge, 0);
    // The outline pass paints in the outline's colour, with blue 0.5, and the fill pass puts the
    // text's own colour, with blue 0, over it. The fill's outline is fully transparent, or it
    // would cover neighbouring letters again.
    EXPECT_EQ(q.color.b, outline ? 0.5f : 0.0f) << "quad " << i;
    EXPECT_EQ(q.outlineColor.a, outline ? 1.0f : 0.0f) << "quad " << i;
    if (!outline) {
      EXPECT_EQ(q.origin, quads[i - 5].origin) << "the fill lies on its own outline";
    }
  }
  // Centred: the line's middle is at the screen's middle, within a letter's bearing.
  const float left = quads.front().origin.x;
  const float right = (quads[4].origin + quads[4].axisX).x;
  EXPECT_NEAR((left + right) * 0.5f, 270, 4);
  // Letters scale with the canvas: a 60-unit font is 30 pixels on this screen.
  std::vector<GlyphQuad> seven;
  SharedAssets().font(false)->LayoutLine("7", 30, {0, 0}, seven);
  ASSERT_EQ(seven.size(), 1u);
  // Quad 0 is the outline of the 7, so this also shows that an outline does not make the quad
  // taller than the plain letter.
  EXPECT_NEAR(quads[0].axisY.y, seven[0].max.y - seven[0].min.y, 1e-3f);
}

TEST(UiDrawing, GuiPassSetsTheDrawingDepthEachFrame) {
  UiWorld w;
  GameObject& owner = w.world().CreateObject("owner");
  UiRect& component = owner.AddComponent<UiRect>();
  int calls = 0;
  // A value set before the frame, which the handler has to replace; if the handler did not run,
  // the list would not end up with 0.
  w.ui().SetGuiDepth(5);
  w.ui().AddGuiHandler(component, [&] {
    ++calls;
    w.ui().SetGuiDepth(0);
  });
  w.Step(2);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(w.ui().drawList().guiDepth, 0);
  // The handler goes with the component it was added for, so the next frame leaves the count at 2.
  w.world().DestroyImmediate(owner);
  w.Step();
  EXPECT_EQ(calls, 2);
}

TEST(GameSprites, EveryNamedPictureIsPackedApartAndVisible) {
  const SpriteAtlas& atlas = SharedAssets().sprites();
  const AtlasImage& image = atlas.image();
  for (const char* name : {"coin",
                           "hand",
                           "sound_on",
                           "sound_off",
                           "vibration_on",
                           "vibration_off",
                           "star",
                           "star_burst",
                           "badge",
                           "confetti_square",
                           "confetti_circle",
                           "confetti_triangle",
                           "confetti_strip",
                           "glow",
                           "circle",
                           "ring",
                           "rounded_panel",
                           "arrow",
                           "check",
                           "cross",
                           "white"}) {
    const Sprite* s = atlas.Find(name);
    ASSERT_NE(s, nullptr) << name;
    // Texture coordinates are fractions of the atlas. Multiplied back they should be whole pixels
    // but for float error, and rounding removes that where a bare cast could land one pixel short.
    const int x0 = static_cast<int>(std::lround(s->uv0.x * image.width));
    const int y0 = static_cast<int>(std::lround(s->uv1.y * image.height));
    EXPECT_EQ(std::lround((s->uv1.x - s->uv0.x) * image.width), std::lround(s->size.x)) << name;
    // Counts pixels that are more than half opaque; over 5 % of the picture's area must be, so a
    // blank picture fails while a thin one passes.
    int opaque = 0;
    for (int y = y0; y < y0 + static_cast<int>(s->size.y); ++y)
      for (int x = x0; x < x0 + static_cast<int>(s->size.x); ++x)
        if (image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3] > 128) ++opaque;
    EXPECT_GT(opaque, s->size.x * s->size.y * 0.05f) << name;
    for (const Sprite& other : atlas.sprites()) {
      if (&other == s) continue;
      // Two boxes are apart as soon as one axis separates them, and touching edges are allowed.
      // The y comparisons start from uv0.y because uv1.y is the smaller of the two.
      const bool apart = other.uv1.x <= s->uv0.x || s->uv1.x <= other.uv0.x ||
                         other.uv0.y <= s->uv1.y || s->uv0.y <= other.uv1.y;
      EXPECT_TRUE(apart) << name << " overlaps " << other.name;
    }
  }
}

TEST(GameSprites, OnAndOffIconsDiffer) {
  const SpriteAtlas& atlas = SharedAssets().sprites();
  const AtlasImage& image = atlas.image();
  // Collects only the alpha of a picture, row by row, so the on and off icons must differ in
  // shape; another colour alone would not be enough.
  const auto pixels = [&](const char* name) {
    const Sprite& s = *atlas.Find(name);
    const int x0 = static_cast<int>(std::lround(s.uv0.x * image.width));
    const int y0 = static_cast<int>(std::lround(s.uv1.y * image.height));
    std::vector<std::uint8_t> out;
    for (int y = y0; y < y0 + static_cast<int>(s.size.y); ++y)
      for (int x = x0; x < x0 + static_cast<int>(s.size.x); ++x)
        out.push_back(image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3]);
    return out;
  };
  EXPECT_NE(pixels("sound_on"), pixels("sound_off"));
  EXPECT_NE(pixels("vibration_on"), pixels("vibration_off"));
}

// The build-time bake must give exactly what painting and rendering at start-up would.
TEST(UiBake, BakedAssetsMatchFreshlyMadeOnes) {
  std::vector<std::string> problems;
  const auto fresh = UiAssets::Load(FindAssetsDir(), problems, false);
  ASSERT_TRUE(problems.empty());
  UiAssets& baked = SharedAssets();
  ASSERT_GT(baked.glyphs().usedRows(), 0) << "no glyph bake in " << FindAssetsDir();
  EXPECT_EQ(fresh->sprites().image().pixels, baked.sprites().image().pixels);
  ASSERT_EQ(fresh->sprites().sprites().size(), baked.sprites().sprites().size());
  // Sprites are matched by name, so the order of the two lists does not matter, but each must have
  // the same place in both atlases.
  for (const Sprite& s : fresh->sprites().sprites()) {
    const Sprite* b = baked.sprites().Find(s.name);
    ASSERT_NE(b, nullptr) << s.name;
    EXPECT_EQ(b->uv0, s.uv0) << s.name;
    EXPECT_EQ(b->uv1, s.uv1) << s.name;
  }
  for (bool bold : {false, true}) {
    const std::string text = "Level 12 ÷×é";
    std::vector<GlyphQuad> a, b;
    fresh->font(bold)->LayoutLine(text, 40, {0, 0}, a);
    // Laying out a letter that the atlas lacks would add it and change the version. An unchanged
    // number shows that the whole text was there already.
    const auto version = baked.glyphs().image().version;
    baked.font(bold)->LayoutLine(text, 40, {0, 0}, b);
    EXPECT_EQ(baked.glyphs().image().version, version) << "letters were not baked";
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].min, b[i].min) << i;
      EXPECT_EQ(a[i].max, b[i].max) << i;
      // Same distances under each quad, wherever the bake put them.
      const auto texel = [](const AtlasImage& img, Vec2 uv) {
        return img.pixels[static_cast<std::size_t>(uv.y * img.height) * img.width +
                          static_cast<std::size_t>(uv.x * img.width)];
      };
      // One pixel per letter, at the middle of its box, is compared. The coordinates themselves
      // are not, because the two atlases may hold a letter in different places.
      const Vec2 midA = (a[i].uv0 + a[i].uv1) * 0.5f, midB = (b[i].uv0 + b[i].uv1) * 0.5f;
      EXPECT_EQ(texel(fresh->glyphs().image(), midA), texel(baked.glyphs().image(), midB)) << i;
    }
  }
}

struct CoverCase {
  const char* name;
  UiQuad top;  // drawn last, over a small label
  bool hides;
};
void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }

// Gives a quad of one colour with sides along the screen axes. A negative size flips it, so that
// its origin is the right or top edge.
UiQuad Flat(Vec2 origin, Vec2 size, float alpha = 1) {
  UiQuad q;
  q.origin = origin;
  q.axisX = {size.x, 0};
  q.axisY = {0, size.y};
  q.color = {0.2f, 0.4f, 0.9f, alpha};
  return q;
}

class CoveringQuad : public ::testing::TestWithParam<CoverCase> {};

TEST_P(CoveringQuad, OnlyAnOpaqueFlatPanelOverTheWholeScreenHidesWhatIsUnderIt) {
  const CoverCase& c = GetParam();
  UiDrawList list;
  // Quad 1 fills the screen and hides quad 0, so drawing can start at 1. If the quad under test
  // hides too, the start moves to 2. Quad 3 is small and must not change the answer.
  list.quads = {Flat({10, 10}, {50, 20}), Flat({0, 0}, {540, 960}), c.top, Flat({5, 5}, {9, 9})};
  bool covered = true;
  const std::size_t first = FirstVisibleQuad(list, {540, 960}, covered);
  EXPECT_EQ(covered, true) << "the second quad is a full-screen panel";
  EXPECT_EQ(first, c.hides ? 2u : 1u);
}

UiQuad Rounded() {
  UiQuad q = Flat({0, 0}, {540, 960});
  q.cornerRadius = 12;
  return q;
}
// From here on the bare name Sprite means this function in the unnamed namespace and no longer the
// type used further up.
UiQuad Sprite() {
  UiQuad q = Flat({0, 0}, {540, 960});
  q.texture = UiTexture::Sprites;
  return q;
}

// The flipped panel runs from (600, 1000) back to (-100, -100) and so still holds the whole
// screen. The one that is a pixel short starts at y = 1 and leaves the bottom row open.
INSTANTIATE_TEST_SUITE_P(
    Panels, CoveringQuad,
    ::testing::ValuesIn(std::vector<CoverCase>{
        {"opaque_full_screen", Flat({0, 0}, {540, 960}), true},
        {"larger_than_the_screen_flipped", Flat({600, 1000}, {-700, -1100}), true},
        {"translucent", Flat({0, 0}, {540, 960}, 0.9f), false},
        {"one_pixel_short", Flat({0, 1}, {540, 959}), false},
        {"rounded_corners", Rounded(), false},
        {"a_picture", Sprite(), false},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CoveringQuad, NoneInTheListDrawsItWhole) {
  UiDrawList list;
  list.quads = {Flat({10, 10}, {50, 20})};
  // Starts as true so that the false expected below can only come from the call.
  bool covered = true;
  EXPECT_EQ(FirstVisibleQuad(list, {540, 960}, covered), 0u);
  EXPECT_FALSE(covered);
}

struct ShowCase {
  const char* name;
  UiQuad quad;
  bool shows;
};

// The letter itself has alpha 0, so only its outline could still be seen, and that counts for
// glyph quads but not for flat ones.
UiQuad Faded(UiTexture texture, float outlineAlpha) {
  UiQuad q = Flat({10, 10}, {50, 20}, 0);
  q.texture = texture;
  q.outlineColor = {0, 0, 0, outlineAlpha};
  return q;
}
// The colour is opaque and the quad is on the screen; the fill amount of 0 is the one reason for
// it not to show.
UiQuad Emptied() {
  UiQuad q = Flat({10, 10}, {50, 20});
  q.fill = UiFill::Radial360;
  q.fillAmount = 0;
  return q;
}

class ShownQuad : public ::testing::TestWithParam<ShowCase> {};

TEST_P(ShownQuad, OnlyQuadsThatCanColourAPixelOfTheScreenShow) {
  EXPECT_EQ(QuadShows(GetParam().quad, {540, 960}), GetParam().shows);
}

// The limits are strict: an alpha of exactly kFaintestUiAlpha does not show, nor does a quad that
// starts at x = 540, the screen's right edge. The flipped quad runs from (600, 1000) to (500, 900)
// and so reaches the top right corner.
INSTANTIATE_TEST_SUITE_P(
    Quads, ShownQuad,
    ::testing::ValuesIn(std::vector<ShowCase>{
        {"a_button", Flat({10, 10}, {50, 20}), true},
        {"faded_out_panel", Flat({0, 0}, {540, 960}, 0), false},
        {"faint_below_what_the_shader_keeps", Flat({0, 0}, {540, 960}, kFaintestUiAlpha), false},
        {"faint_but_kept", Flat({0, 0}, {540, 960}, 0.01f), true},
        {"faded_letter_with_a_visible_outline", Faded(UiTexture::Glyphs, 1), true},
        {"faded_letter_and_outline", Faded(UiTexture::Glyphs, 0), false},
        {"outline_colour_on_a_flat_quad_does_not_draw", Faded(UiTexture::None, 1), false},
        {"shrunk_to_nothing", Flat({270, 480}, {0, 0}), false},
        {"squashed_flat", Flat({270, 480}, {100, 0}), false},
        {"below_the_screen", Flat({0, -500}, {540, 230}), false},
        {"right_of_the_screen", Flat({540, 10}, {50, 20}), false},
        {"partly_on_screen", Flat({-20, -20}, {30, 30}), true},
        {"flipped_into_the_screen", Flat({600, 1000}, {-100, -100}), true},
        {"radial_fill_at_nothing", Emptied(), false},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// Quads given as (x, width, kind) on one row; the runs they group into, as kinds and indices.
struct GroupCase {
  const char* name;
  // All quads get the same y and height, so x and width alone decide whether two of them overlap.
  std::vector<Vec3> quads;
  // Runs are listed in drawing order, and each holds indices into quads.
  std::vector<std::vector<std::uint32_t>> runs;
};

class UiRunGrouping : public ::testing::TestWithParam<GroupCase> {};

TEST_P(UiRunGrouping, QuadsJoinTheirKindsRunUnlessTheyOverlapWhatLiesBetween) {
  UiDrawList list;
  std::vector<int> kinds;
  for (Vec3 q : GetParam().quads) {
    list.quads.push_back(Flat({q.x, 0}, {q.y, 20}));
    kinds.push_back(static_cast<int>(q.z));
  }
  UiRunGrouper grouper;
  grouper.Group(list, 0, kinds);
  // Grouping twice with the same input must give the same runs; anything left from the first call
  // would show up as extra runs or indices.
  grouper.Group(list, 0, kinds);  // the second frame reuses the runs
  std::vector<std::vector<std::uint32_t>> runs;
  for (const UiRunGrouper::Run& run : grouper.runs()) {
    runs.push_back(run.quads);
    for (std::uint32_t i : run.quads) EXPECT_EQ(kinds[i], run.kind);
  }
  EXPECT_EQ(runs, GetParam().runs);
}

// In the first case quad 2 spans 200 to 300 and the label between spans 10 to 60, so quad 2 can
// join quad 0 without changing the picture. In the touching case quad 2 starts at 150, just where
// quad 1 ends; a shared edge counts as overlap, so it opens a run of its own.
INSTANTIATE_TEST_SUITE_P(
    Batching, UiRunGrouping,
    ::testing::ValuesIn(std::vector<GroupCase>{
        // Two buttons side by side, each a panel with its label on top.
        {"apart_buttons_batch_by_kind", {{0, 100, 4}, {10, 50, 2}, {200, 100, 4}, {210, 50, 2}},
         {{0, 2}, {1, 3}}},
        // A label over a panel over another label: the panel stays between them.
        {"overlapping_keep_their_order", {{0, 100, 2}, {0, 100, 4}, {0, 100, 2}}, {{0}, {1}, {2}}},
        {"touching_edges_keep_their_order", {{0, 100, 2}, {100, 50, 4}, {150, 50, 2}},
         {{0}, {1}, {2}}},
        // The third quad passes under the run of the apart second; the last one overlaps the
        // fourth, so it cannot.
        {"passes_only_runs_it_does_not_overlap",
         {{0, 10, 1}, {100, 10, 2}, {300, 10, 1}, {300, 10, 2}, {300, 10, 1}},
         {{0, 2}, {1, 3}, {4}}},
        // A quad with nothing to draw (kind -1) neither draws nor keeps others apart.
        {"hidden_quads_are_left_out", {{0, 100, 2}, {0, 100, -1}, {0, 100, 2}}, {{0, 2}}},
    }),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sr
