#include <gtest/gtest.h>

#include <cmath>

#include "platform/testing/case_name.h"
#include "platform/ui/game_sprites.h"

namespace sr {
namespace {

struct IconCase {
  int size;
  bool fullBleed;
};

void PrintTo(const IconCase& c, std::ostream* os) {
  *os << c.size << (c.fullBleed ? " full bleed" : " tile");
}

class AppIcon : public testing::TestWithParam<IconCase> {
 protected:
  const std::uint8_t* Pixel(const Picture& icon, int x, int y) const {
    return &icon.rgba[(static_cast<std::size_t>(y) * icon.width + x) * 4];
  }
};

// A launcher may crop a full-bleed icon to any shape that holds the middle circle of 80 % of
// its width: no corner may show through, and every plate must stay inside that circle.
TEST_P(AppIcon, FillsItsSquareAndKeepsThePlatesInsideTheCrop) {
  const auto [size, fullBleed] = GetParam();
  const Picture icon = PaintAppIcon(size, fullBleed);
  ASSERT_EQ(icon.width, size);
  ASSERT_EQ(icon.height, size);
  EXPECT_EQ(Pixel(icon, 0, 0)[3], fullBleed ? 255 : 0);
  EXPECT_EQ(Pixel(icon, size - 1, size - 1)[3], fullBleed ? 255 : 0);
  EXPECT_EQ(Pixel(icon, size / 2, size / 2)[3], 255);

  const float centre = size / 2.0f, cropRadius = size * 0.4f;
  int platePixels = 0, outside = 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const std::uint8_t* px = Pixel(icon, x, y);
      if (px[0] != 255 || px[1] != 255 || px[2] != 255 || px[3] != 255) continue;
      ++platePixels;
      if (std::hypot(x + 0.5f - centre, y + 0.5f - centre) > cropRadius) ++outside;
    }
  EXPECT_GT(platePixels, size * size / 50);
  EXPECT_EQ(outside, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, AppIcon,
                         testing::Values(IconCase{180, true}, IconCase{192, false},
                                         IconCase{512, false}, IconCase{512, true}),
                         PrintedCaseName());

}  // namespace
}  // namespace sr
