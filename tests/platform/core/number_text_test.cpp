#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/core/number_text.h"

namespace sr {
namespace {

// The texts of this standard library, and those made with printf where a library has no
// floating std::to_chars (the web build's): both held to the same rules here.
struct Form {
  const char* name;
  std::string (*shortestFloat)(float);
  std::string (*shortestDouble)(double);
  std::string (*fixed)(double, int);
};

void PrintTo(const Form& form, std::ostream* os) { *os << form.name; }

const Form kForms[] = {
    {"Library", static_cast<std::string (*)(float)>(ShortestText),
     static_cast<std::string (*)(double)>(ShortestText), FixedText},
    {"Printed", static_cast<std::string (*)(float)>(printed::ShortestText),
     static_cast<std::string (*)(double)>(printed::ShortestText), printed::FixedText},
};

struct ShortCase {
  const char* name;
  float value;
  std::string text;  // empty: only the round trip is checked
};

class ShortestFloat : public ::testing::TestWithParam<std::tuple<Form, ShortCase>> {};

TEST_P(ShortestFloat, ReadsBackAsTheSameFloat) {
  const auto& [form, c] = GetParam();
  const std::string text = form.shortestFloat(c.value);
  EXPECT_EQ(std::strtof(text.c_str(), nullptr), c.value) << text;
  if (!c.text.empty()) {
    EXPECT_EQ(text, c.text);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Values, ShortestFloat,
    ::testing::Combine(::testing::ValuesIn(kForms),
                       ::testing::ValuesIn(std::vector<ShortCase>{
                           {"Zero", 0.0f, "0"},
                           {"Whole", 7.0f, "7"},
                           {"TwoDecimals", 4.13f, "4.13"},
                           {"Tenth", 0.1f, "0.1"},
                           {"Negative", -2.5f, "-2.5"},
                           {"Tiny", 1e-7f, ""},
                           {"Largest", std::numeric_limits<float>::max(), ""},
                           {"SmallestNormal", std::numeric_limits<float>::min(), ""},
                           {"Infinite", std::numeric_limits<float>::infinity(), "inf"},
                       })),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

class Forms : public ::testing::TestWithParam<Form> {};

// The printed form widens its digits until the text reads back: it must stop at the most any
// number needs, also for one that never reads back equal.
TEST_P(Forms, NotANumberEndsAtTheMostDigits) {
  EXPECT_EQ(GetParam().shortestFloat(std::numeric_limits<float>::quiet_NaN()), "nan");
  EXPECT_EQ(GetParam().shortestDouble(std::numeric_limits<double>::quiet_NaN()), "nan");
  EXPECT_EQ(GetParam().shortestDouble(-std::numeric_limits<double>::infinity()), "-inf");
}

TEST_P(Forms, DoublesReadBackAsTheSameDouble) {
  for (const double value : {0.1, 1.0 / 3.0, 4.130000114440918, -1e300, 20.950000419}) {
    const std::string text = GetParam().shortestDouble(value);
    EXPECT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
  }
  EXPECT_EQ(GetParam().shortestDouble(0.5), "0.5");
  // Seventeen digits, the most a double needs.
  EXPECT_EQ(std::strtod(GetParam().shortestDouble(0.1 + 0.2).c_str(), nullptr), 0.1 + 0.2);
}

TEST_P(Forms, FixedKeepsExactlyTheDecimalsAsked) {
  EXPECT_EQ(GetParam().fixed(1.5, 2), "1.50");
  EXPECT_EQ(GetParam().fixed(2.0, 0), "2");
  EXPECT_EQ(GetParam().fixed(-3.14159, 3), "-3.142");
  EXPECT_EQ(GetParam().fixed(1e20, 1), "100000000000000000000.0");
}

INSTANTIATE_TEST_SUITE_P(Kinds, Forms, ::testing::ValuesIn(kForms),
                         [](const auto& info) { return std::string(info.param.name); });

// Significant digits of a number's text: what a shortest form keeps to.
int Digits(const std::string& text) {
  int digits = 0;
  bool leading = true;
  for (const char c : text) {
    if (c == 'e') break;
    if (c < '0' || c > '9') continue;
    if (leading && c == '0') continue;
    leading = false;
    ++digits;
  }
  return digits;
}

// Floats of every size, by their bits: the printed form reads back as the same float with no
// more digits than the library's shortest, which needs up to nine.
TEST(PrintedNumberText, MatchesTheLibraryOnAnyFloat) {
  std::mt19937 bits(7);
  int needingNine = 0;
  for (int i = 0; i < 20000; ++i) {
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
    if (!std::isfinite(value)) continue;
    const std::string printed = printed::ShortestText(value);
    const std::string library = ShortestText(value);
    ASSERT_EQ(std::strtof(printed.c_str(), nullptr), value) << printed;
    ASSERT_LE(Digits(printed), Digits(library)) << printed << " against " << library;
    needingNine += Digits(library) == 9;
  }
  EXPECT_GT(needingNine, 100) << "the cap of nine digits is reached";
}

TEST(PrintedNumberText, MatchesTheLibraryOnAnyDouble) {
  std::mt19937_64 bits(11);
  int needingSeventeen = 0;
  for (int i = 0; i < 20000; ++i) {
    const double value = std::bit_cast<double>(static_cast<std::uint64_t>(bits()));
    if (!std::isfinite(value)) continue;
    const std::string printed = printed::ShortestText(value);
    ASSERT_EQ(std::strtod(printed.c_str(), nullptr), value) << printed;
    ASSERT_LE(Digits(printed), Digits(ShortestText(value))) << printed;
    needingSeventeen += Digits(printed) == 17;
  }
  EXPECT_GT(needingSeventeen, 100) << "the cap of seventeen digits is reached";
}

TEST(PrintedNumberText, FixedMatchesTheLibrary) {
  std::mt19937 draws(5);
  std::uniform_real_distribution<double> value(-1e6, 1e6);
  for (int i = 0; i < 5000; ++i) {
    const double v = value(draws);
    const int decimals = static_cast<int>(draws() % 7);
    ASSERT_EQ(printed::FixedText(v, decimals), FixedText(v, decimals)) << v << " " << decimals;
  }
}

}  // namespace
}  // namespace sr
