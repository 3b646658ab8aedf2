/*
 * Checks how anchors, pivot, size and canvas scale turn into screen rectangles. The main table
 * crosses five screens with six elements: each element computes its expected rectangle in canvas
 * units, and the test multiplies that by the screen's scale before comparing. A second table calls
 * ScaleFor on a bare Canvas, with no world. Other tests change the screen size, the transform or
 * the anchors and run a frame before measuring.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/core/tween.h"
#include "ui_test_world.h"

namespace sr {
namespace {

using testing::RectLayout;
using testing::UiWorld;

void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance = 0.01f) {
  EXPECT_NEAR(actual.min.x, expected.min.x, tolerance);
  EXPECT_NEAR(actual.min.y, expected.min.y, tolerance);
  EXPECT_NEAR(actual.size.x, expected.size.x, tolerance);
  EXPECT_NEAR(actual.size.y, expected.size.y, tolerance);
}

struct ScreenCase {
  const char* name;
  Vec2 screen;
  float scale;  // expected screen pixels per reference pixel (match 0.5)
};
void PrintTo(const ScreenCase& c, std::ostream* os) {
  *os << c.name;
}

// With match 0.5 the scale is the geometric mean of the width and height ratios to 1080x1920. The
// square gives sqrt(1 × 0.5625) = 0.75, the tall screen sqrt(1 × 1.25) = 1.118, and in landscape
// 1.778 × 0.5625 comes back to 1.
const ScreenCase kScreens[] = {
    {"phone 540x960", {540, 960}, 0.5f},          {"reference 1080x1920", {1080, 1920}, 1.0f},
    {"square 1080x1080", {1080, 1080}, 0.75f},    {"landscape 1920x1080", {1920, 1080}, 1.0f},
    {"tall 1080x2400", {1080, 2400}, 1.1180340f},
};

struct ElementCase {
  const char* name;
  RectLayout layout;
  // The expected rectangle in canvas units, for a canvas of size c.
  Rect (*expected)(Vec2 c);
};
void PrintTo(const ElementCase& c, std::ostream* os) {
  *os << c.name;
}

const ElementCase kElements[] = {
    {"centred 200x100",
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}},
     [](Vec2 c) {
       return Rect{c * 0.5f - Vec2(100, 50), {200, 100}};
     }},
    {"top-right corner",
     {{1, 1}, {1, 1}, {1, 1}, {300, 120}, {-20, -30}},
     [](Vec2 c) {
       // The pivot is the top-right corner, 20 and 30 in from the canvas corner; taking off 300
       // and 120 gives the minimum.
       return Rect{{c.x - 320, c.y - 150}, {300, 120}};
     }},
    {"stretched with margins",
     {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -60}, {0, 0}},
     [](Vec2 c) {
       // Between spread anchors sizeDelta adds to the span, so -40 and -60 leave margins of 20 and
       // 30 on each side.
       return Rect{{20, 30}, c - Vec2(40, 60)};
     }},
    {"bottom bar",
     {{0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {0, 50}},
     [](Vec2 c) {
       return Rect{{0, 50}, {c.x, 150}};
     }},
    {"pivot bottom-left at a quarter",
     {{0.25f, 0.5f}, {0.25f, 0.5f}, {0, 0}, {100, 80}, {10, 0}},
     [](Vec2 c) {
       return Rect{{c.x * 0.25f + 10, c.y * 0.5f}, {100, 80}};
     }},
    {"right column, pivot left",
     {{0.5f, 0}, {1, 1}, {0, 0.5f}, {-10, 0}, {5, 0}},
     [](Vec2 c) {
       // The anchors span the right half; with the pivot on its left edge, the offset of 5 moves
       // the left side and the -10 comes off the width.
       return Rect{{c.x * 0.5f + 5, 0}, {c.x * 0.5f - 10, c.y}};
     }},
};

class UiLayoutAtScreen : public ::testing::TestWithParam<std::tuple<ScreenCase, ElementCase>> {};

TEST_P(UiLayoutAtScreen, ElementLandsWhereItsAnchorsPivotAndSizeSay) {
  const auto& [screen, element] = GetParam();
  UiWorld w(screen.screen);
  UiRect& rect = w.MakeRect("element", element.layout);
  w.Step();

  EXPECT_NEAR(w.canvas().scale(), screen.scale, 1e-4f);
  // The square screen, for example, gives a canvas of 1080 / 0.75 = 1440 units each way.
  const Vec2 canvasSize = screen.screen / screen.scale;
  const Rect local = element.expected(canvasSize);
  EXPECT_NEAR(rect.width(), local.size.x, 0.01f);
  EXPECT_NEAR(rect.height(), local.size.y, 0.01f);
  ExpectRectNear(rect.screenRect(), {local.min * screen.scale, local.size * screen.scale}, 0.05f);
  EXPECT_NEAR(rect.anchoredPosition().x, element.layout.anchoredPosition.x, 0.01f);
  EXPECT_NEAR(rect.anchoredPosition().y, element.layout.anchoredPosition.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Table, UiLayoutAtScreen,
                         ::testing::Combine(::testing::ValuesIn(kScreens),
                                            ::testing::ValuesIn(kElements)),
                         [](const auto& info) {
                           std::string name = std::string(std::get<0>(info.param).name) + "_" +
                                              std::get<1>(info.param).name;
                           // The cast matters because isalnum is undefined for negative char
                           // values.
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

struct ScaleModeCase {
  const char* name;
  CanvasScaleMode mode;
  float match;
  Vec2 screen;
  float scale;
};
void PrintTo(const ScaleModeCase& c, std::ostream* os) {
  *os << c.name;
}

class UiCanvasScale : public ::testing::TestWithParam<ScaleModeCase> {};

TEST_P(UiCanvasScale, ScaleFollowsMode) {
  const ScaleModeCase& c = GetParam();
  Canvas canvas;
  canvas.scaleMode = c.mode;
  canvas.matchWidthOrHeight = c.match;
  // Set for every case, though only ConstantPixelSize is expected to use it. On the 2160x1920
  // screen Expand reaches the same 2 from the larger ratio, 2160 / 1080, and Fit takes the
  // smaller, 1920 / 1920.
  canvas.scaleFactor = 2;
  EXPECT_NEAR(canvas.ScaleFor(c.screen), c.scale, 1e-4f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, UiCanvasScale,
    ::testing::Values(
        ScaleModeCase{"match width", CanvasScaleMode::ScaleWithScreenSize, 0, {540, 1920}, 0.5f},
        ScaleModeCase{"match height", CanvasScaleMode::ScaleWithScreenSize, 1, {540, 1920}, 1},
        ScaleModeCase{
            "halfway", CanvasScaleMode::ScaleWithScreenSize, 0.5f, {540, 1920}, 0.7071068f},
        ScaleModeCase{"fit", CanvasScaleMode::Fit, 0.5f, {2160, 1920}, 1},
        ScaleModeCase{"expand", CanvasScaleMode::Expand, 0.5f, {2160, 1920}, 2},
        ScaleModeCase{"constant", CanvasScaleMode::ConstantPixelSize, 0.5f, {2160, 1920}, 2},
        ScaleModeCase{"empty screen", CanvasScaleMode::ScaleWithScreenSize, 0.5f, {0, 0}, 1}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST(UiLayout, ResizedWindowKeepsAnchoredPositionsAndStretches) {
  UiWorld w({1080, 1920});
  UiRect& panel = w.MakeRect("panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -100}, {0, 0}});
  UiRect& badge =
      w.MakeRect("badge", {{1, 0}, {1, 0}, {1, 0}, {80, 80}, {-10, 10}}, &panel.transform());
  w.Step();
  // The panel's 50-unit margin puts its right edge at 1030; the badge ends 10 short of that and is
  // 80 wide, so it starts at 940.
  ExpectRectNear(badge.screenRect(), {{1080 - 50 - 10 - 80, 50 + 10}, {80, 80}});

  // Both sides halve, so the canvas scale drops to 0.5 while the anchored position stays in canvas
  // units.
  w.SetScreen({540, 960});
  w.Step();
  EXPECT_NEAR(badge.anchoredPosition().x, -10, 1e-3f);
  EXPECT_NEAR(badge.anchoredPosition().y, 10, 1e-3f);
  // Same layout at half the pixels.
  ExpectRectNear(badge.screenRect(), {{(1080 - 140) * 0.5f, 30}, {40, 40}});
}

TEST(UiLayout, MovingTheTransformMovesTheAnchoredPosition) {
  UiWorld w;
  UiRect& rect = w.MakeRect("coin", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {50, 50}, {100, 200}});
  w.Step();
  const Vec3 local = rect.transform().localPosition();
  w.world().tweens().LocalMove(rect.transform(), local + Vec3(30, -40, 0), 0.1f);
  // Enough frames for the tween to finish, so the full offset can be expected: 100 + 30 and 200 -
  // 40. Half the 50-unit size off each gives the corner at 105, 135.
  w.Step(10);
  EXPECT_NEAR(rect.anchoredPosition().x, 130, 1e-3f);
  EXPECT_NEAR(rect.anchoredPosition().y, 160, 1e-3f);
  ExpectRectNear(rect.screenRect(), {{105, 135}, {50, 50}});
  // And a world position is a screen position.
  rect.transform().SetPosition({540, 960, 0});
  w.Step();
  ExpectRectNear(rect.screenRect(), {{515, 935}, {50, 50}});
}

TEST(UiLayout, LocalScaleShrinksAroundThePivot) {
  UiWorld w({540, 960});
  UiRect& rect = w.MakeRect("button", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {200, 100}, {0, 0}});
  // Multiplies with the canvas scale, so 200x100 becomes 50x25. The pivot is on the top edge,
  // which places the lower edge 25 below the centre.
  rect.transform().SetLocalScale({0.5f, 0.5f, 1});
  w.Step();
  // Pivot at the top-left stays at the centre of the screen; 0.5 canvas scale × 0.5.
  ExpectRectNear(rect.screenRect(), {{270, 480 - 25}, {50, 25}});
  EXPECT_NEAR(rect.width(), 200, 1e-4f);  // its own units do not scale
}

TEST(UiLayout, ChangedAnchorsTakeEffectAtTheNextLayout) {
  UiWorld w;
  UiRect& rect = w.MakeRect("bar", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0}});
  w.Step();
  // The anchored position stays at zero, so after the next frame the bar's top-right corner meets
  // the screen's: 1080 - 100 and 1920 - 100.
  rect.anchorMin = rect.anchorMax = Vec2(1, 1);
  rect.pivot = Vec2(1, 1);
  w.Step();
  ExpectRectNear(rect.screenRect(), {{980, 1820}, {100, 100}});
}

}  // namespace
}  // namespace sr
