/*
 * Checks the percentage by which SceneScalePercent shrinks a window's scene, and that the shrunken
 * scene stays within kMostScenePixels.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/window/gl_renderer.h"

namespace sr {
namespace {

struct ScaleCase {
  const char* name;
  int width, height;
  int percent;
};

class SceneScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(SceneScale, LargeWindowsDrawTheirSceneAtAboutAPhonesPixels) {
  const ScaleCase& c = GetParam();
  EXPECT_EQ(SceneScalePercent(c.width, c.height), c.percent);
  // For 1080x1920 at 66 percent this is 712.8 * 1267.2, about 903,000 pixels. At 67 percent it
  // would be about 931,000, more than the 921,600 of the 720x1280 row that still draws at full
  // size.
  const double scene = c.width * c.percent / 100.0 * (c.height * c.percent / 100.0);
  EXPECT_LE(scene, kMostScenePixels);
}

INSTANTIATE_TEST_SUITE_P(Windows, SceneScale,
                         ::testing::ValuesIn(std::vector<ScaleCase>{
                             {"default_540x960", 540, 960, 100},
                             {"exactly_the_most_720x1280", 720, 1280, 100},
                             {"phone_1080x1920", 1080, 1920, 66},
                             {"tablet_1536x2048", 1536, 2048, 54},
                             {"landscape_3840x2160", 3840, 2160, 33},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sr
