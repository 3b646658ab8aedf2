/*
 * Writes good and bad values into the settings store of a TestWorld and reads them back through
 * ReadChoice, once as a whole-number choice and once as a float choice. Each row of kStored gives
 * the two expected results and says which of the reads must log a warning. Reading three times
 * over shows that the warning does not repeat. The last test takes the store away and expects the
 * same results as a fresh install.
 */
#include "platform/store/stored_choice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/testing/test_world.h"

namespace sr {
namespace {

// The numbers are the value when nothing is stored, the lowest and highest allowed, and the value
// taken for a bad one: an unset switch reads 1, but a stored 2 reads 0.
constexpr IntChoice kSwitch{"switch", 1, 0, 1, 0};
constexpr FloatChoice kScale{"scale", 1, 0.5f, 2, 1};

struct Stored {
  const char* name;
  std::function<void(SettingsStore&)> write;  // nothing for a fresh install
  int asSwitch;
  float asScale;
  bool switchSaid, scaleSaid;  // each with one warning, however often it is read
};

void PrintTo(const Stored& s, std::ostream* out) {
  *out << s.name;
}

class StoredChoiceReading : public ::testing::TestWithParam<Stored> {};

TEST_P(StoredChoiceReading, TakesTheValueOrTheRightDefaultAndSaysSoOnce) {
  const Stored& s = GetParam();
  TestWorld tw;
  if (s.write) {
    s.write(tw.store());
    s.write(tw.store());  // the same bad value under both keys
  }
  // Drops whatever the writes logged, so the count below covers the reads alone.
  tw.ClearCaptures();
  for (int read = 0; read < 3; ++read) {
    EXPECT_EQ(ReadChoice(tw.world(), kSwitch), s.asSwitch);
    EXPECT_EQ(ReadChoice(tw.world(), kScale), s.asScale);
  }
  // The switch comes first because the loop reads it first; lines are matched by position.
  std::vector<std::string> expected;
  if (s.switchSaid) expected.push_back("not a whole number from 0 to 1; the game takes 0.");
  if (s.scaleSaid) expected.push_back("not a number from 0.5 to 2; the game takes 1.");
  const std::vector<std::string>& lines = tw.logLines();
  ASSERT_EQ(lines.size(), expected.size()) << ::testing::PrintToString(lines);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].rfind("warning: Setting \"", 0), 0u) << lines[i];
    EXPECT_NE(lines[i].find(expected[i]), std::string::npos) << lines[i];
  }
}

// Writes `value` under both keys, one after the other.
template <class F>
std::function<void(SettingsStore&)> Both(F write) {
  // The flag is behind a shared pointer because the lambda's call operator is const and copies of
  // the std::function must share one turn.
  return [write, first = std::make_shared<bool>(true)](SettingsStore& store) {
    write(store, *first ? "switch" : "scale");
    *first = !*first;
  };
}

// Both ends of a range are allowed: 2 is too much for the switch but is the scale's highest value.
const Stored kStored[] = {
    {"FreshInstall", nullptr, 1, 1, false, false},
    {"Zero", Both([](SettingsStore& s, const char* k) { s.SetInt(k, 0); }), 0, 1, false, true},
    {"One", Both([](SettingsStore& s, const char* k) { s.SetInt(k, 1); }), 1, 1, false, false},
    {"Two", Both([](SettingsStore& s, const char* k) { s.SetInt(k, 2); }), 0, 2, true, false},
    {"MinusOne", Both([](SettingsStore& s, const char* k) { s.SetInt(k, -1); }), 0, 1, true, true},
    {"Text", Both([](SettingsStore& s, const char* k) { s.SetString(k, "on"); }), 0, 1, true, true},
    {"NoValue", Both([](SettingsStore& s, const char* k) { s.SetFloat(k, std::nanf("")); }), 0, 1,
     true, true},
    {"WholeReal", Both([](SettingsStore& s, const char* k) { s.SetFloat(k, 1.0f); }), 1, 1, false,
     false},
    {"HalfIsTheSlowestScale", Both([](SettingsStore& s, const char* k) { s.SetFloat(k, 0.5f); }),
     0, 0.5f, true, false},
    {"JustAboveTheFastestScale",
     Both([](SettingsStore& s, const char* k) { s.SetFloat(k, 2.001f); }), 0, 1, true, true},
    {"Infinite", Both([](SettingsStore& s, const char* k) { s.SetFloat(k, INFINITY); }), 0, 1,
     true, true},
};

INSTANTIATE_TEST_SUITE_P(Values, StoredChoiceReading, ::testing::ValuesIn(kStored),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoredChoiceReading, WithNoStoreIsAFreshInstallsChoice) {
  TestWorld tw;
  tw->Provide<SettingsStore>(nullptr);
  EXPECT_EQ(ReadChoice(tw.world(), kSwitch), 1);
  EXPECT_EQ(ReadChoice(tw.world(), kScale), 1);
  EXPECT_TRUE(tw.logLines().empty());
}

}  // namespace
}  // namespace sr
