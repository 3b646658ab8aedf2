/*
 * Checks number texts in two ways: the shortest text must read back as exactly the same float or
 * double, and the fixed text must carry the number of decimals asked for. The comparisons are
 * exact, since a text one digit too short would read back as a neighbouring value.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/number_text.h"

namespace sr {
namespace {

struct ShortCase {
  const char* name;
  float value;
  std::string text;  // empty: only the round trip is checked
};

class ShortestFloat : public ::testing::TestWithParam<ShortCase> {};

TEST_P(ShortestFloat, ReadsBackAsTheSameFloat) {
  const ShortCase& c = GetParam();
  const std::string text = ShortestText(c.value);
  EXPECT_EQ(std::strtof(text.c_str(), nullptr), c.value) << text;
  if (!c.text.empty()) {
    EXPECT_EQ(text, c.text);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, ShortestFloat,
    ::testing::ValuesIn(std::vector<ShortCase>{
        {"Zero", 0.0f, "0"},
        {"Whole", 7.0f, "7"},
        {"TwoDecimals", 4.13f, "4.13"},
        {"Tenth", 0.1f, "0.1"},
        {"Negative", -2.5f, "-2.5"},
        {"Tiny", 1e-7f, ""},
        {"Largest", std::numeric_limits<float>::max(), ""},
        {"SmallestNormal", std::numeric_limits<float>::min(), ""},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShortestDouble, ReadsBackAsTheSameDouble) {
  // 4.130000114440918 is the float 4.13 widened to a double. As a float "4.13" is enough, but as a
  // double the further digits are needed to read the same value back.
  for (const double value : {0.1, 1.0 / 3.0, 4.130000114440918, -1e300, 20.950000419}) {
    const std::string text = ShortestText(value);
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
  }
  EXPECT_EQ(ShortestText(0.5), "0.5");
}

TEST(FixedText, KeepsExactlyTheDecimalsAsked) {
  EXPECT_EQ(FixedText(1.5, 2), "1.50");
  EXPECT_EQ(FixedText(2.0, 0), "2");
  // The last decimal is rounded, not cut: -3.14159 gives -3.142.
  EXPECT_EQ(FixedText(-3.14159, 3), "-3.142");
  // Large values are written out in full, without an exponent.
  EXPECT_EQ(FixedText(1e20, 1), "100000000000000000000.0");
}

}  // namespace
}  // namespace sr
