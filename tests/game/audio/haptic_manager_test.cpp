/*
 * Drives HapticManager in a TestWorld and checks that the stored "Haptic" setting, the haptics
 * switch and the two pictures agree. Each test puts a stored value in place first if it needs one,
 * then builds a HapticToggle and steps one frame before it toggles or checks anything. The world's
 * trace, log and list of played patterns show how often something was written, said or played,
 * which the end state alone would not tell.
 */
#include "game/audio/haptic_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/testing/test_world.h"
#include "platform/ui/image.h"

namespace sr {
namespace {

// The toggle with its two pictures, both shown as a scene might leave them.
class HapticToggle {
 public:
  // The manager is added before its pictures exist, so its references are filled in last, still
  // ahead of the first Step.
  explicit HapticToggle(TestWorld& tw) {
    GameObject& control = tw->CreateObject("HapticToggle");
    manager = &control.AddComponent<HapticManager>();
    on = &tw->CreateObject("On", &control.transform()).AddComponent<Image>();
    off = &tw->CreateObject("Off", &control.transform()).AddComponent<Image>();
    manager->hapticOnImage = Ref<Image>(*on);
    manager->hapticOffImage = Ref<Image>(*off);
  }
  bool OnShown() const { return on->gameObject().activeSelf(); }
  bool OffShown() const { return off->gameObject().activeSelf(); }

  // Plain pointers to objects created in the world and not owned here, so a HapticToggle must not
  // be used after its TestWorld is gone.
  HapticManager* manager;
  Image* on;
  Image* off;
};

std::vector<std::string> HapticWrites(const TestWorld& tw) {
  std::vector<std::string> writes;
  // The 8 is the length of "value": with its quotes and colon, so the one character after it is
  // taken: a line with "value":0 gives "0". A longer value would be cut to its first character,
  // which is enough for the 0 and 1 expected here.
  for (const std::string& line : tw.TraceOf("setting"))
    if (line.find("\"key\":\"Haptic\"") != std::string::npos)
      writes.push_back(line.substr(line.find("\"value\":") + 8, 1));
  return writes;
}

struct Stored {
  const char* name;
  // Empty means that nothing is stored under the key, which is not the same as a stored 0.
  std::optional<int> value;
  bool onAfterFirstFrame;
  std::vector<std::string> writesOnFirstFrame;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const Stored& s, std::ostream* out) {
  *out << s.name;
}

class HapticFirstFrame : public ::testing::TestWithParam<Stored> {};

TEST_P(HapticFirstFrame, OnlyAStoredZeroTurnsVibrationOff) {
  const Stored& s = GetParam();
  TestWorld tw;
  if (s.value) tw.store().SetInt("Haptic", *s.value);
  // Comes after the setup's own SetInt, which HapticWrites would otherwise count as a write of the
  // first frame.
  tw.ClearCaptures();
  HapticToggle toggle(tw);
  tw.Step();
  EXPECT_EQ(toggle.manager->isHapticOn, s.onAfterFirstFrame);
  EXPECT_EQ(tw.haptics().enabled(), s.onAfterFirstFrame);
  EXPECT_EQ(HapticWrites(tw), s.writesOnFirstFrame);
  if (s.onAfterFirstFrame) {
    // Both pictures were created visible, and a start with vibration on does not touch them; only
    // the off case or a toggle sorts them out.
    EXPECT_TRUE(toggle.OnShown() && toggle.OffShown()) << "the scene's pictures stay";
  } else {
    EXPECT_TRUE(toggle.OffShown());
    EXPECT_FALSE(toggle.OnShown());
  }

  // The first toggle always flips what the first frame left.
  toggle.manager->ToggleHaptic();
  EXPECT_EQ(tw.haptics().enabled(), !s.onAfterFirstFrame);
  EXPECT_EQ(toggle.OnShown(), !s.onAfterFirstFrame);
  EXPECT_EQ(toggle.OffShown(), s.onAfterFirstFrame);
  // A stored 2 or -1 counts as on, so the first toggle replaces it with 0 like any other on value.
  EXPECT_EQ(tw.store().GetInt("Haptic"), s.onAfterFirstFrame ? 0 : 1);
}

// Only the stored zero is written again during the first frame. The other starts leave the store
// as it was, even when it holds 2 or -1.
const Stored kStored[] = {
    {"FreshInstall", std::nullopt, true, {}},
    {"StoredZero", 0, false, {"0"}},
    {"StoredOne", 1, true, {}},
    {"StoredTwo", 2, true, {}},
    {"StoredMinusOne", -1, true, {}},
};

INSTANTIATE_TEST_SUITE_P(Settings, HapticFirstFrame, ::testing::ValuesIn(kStored),
                         [](const auto& info) { return std::string(info.param.name); });

// A value the game never writes leaves vibration on, and the log says so once, however many
// level starts read it.
struct Foreign {
  const char* name;
  // A function rather than a value, because the cases store different types: two ints and a text.
  std::function<void(SettingsStore&)> write;
};

void PrintTo(const Foreign& f, std::ostream* out) {
  *out << f.name;
}

class HapticForeignValue : public ::testing::TestWithParam<Foreign> {};

TEST_P(HapticForeignValue, LeavesVibrationOnAndIsSaidOnce) {
  TestWorld tw;
  GetParam().write(tw.store());
  tw.ClearCaptures();
  // Both rounds share one world, so the second manager reads the same odd value again and must add
  // no second log line.
  for (int start = 0; start < 2; ++start) {
    HapticToggle toggle(tw);
    tw.Step();
    EXPECT_TRUE(toggle.manager->isHapticOn);
    EXPECT_TRUE(tw.haptics().enabled());
  }
  // The odd value is left in the store; reading it does not correct it.
  EXPECT_TRUE(HapticWrites(tw).empty());
  ASSERT_EQ(tw.logLines().size(), 1u) << ::testing::PrintToString(tw.logLines());
  // rfind with position 0 can only match at the very start, so this asks whether the line begins
  // with the text.
  EXPECT_EQ(tw.logLines()[0].rfind("warning: Setting \"Haptic\"", 0), 0u) << tw.logLines()[0];
}

INSTANTIATE_TEST_SUITE_P(
    Stored, HapticForeignValue,
    ::testing::Values(Foreign{"Two", [](SettingsStore& s) { s.SetInt("Haptic", 2); }},
                      Foreign{"MinusOne", [](SettingsStore& s) { s.SetInt("Haptic", -1); }},
                      Foreign{"TextOff", [](SettingsStore& s) { s.SetString("Haptic", "off"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HapticToggle, TwoTogglesReturnToTheStartAndWriteZeroThenOne) {
  TestWorld tw;
  HapticToggle toggle(tw);
  tw.Step();
  toggle.manager->ToggleHaptic();
  toggle.manager->ToggleHaptic();
  // With nothing stored vibration starts on, hence the 0 comes first. The list also shows that
  // each toggle writes exactly once.
  EXPECT_EQ(HapticWrites(tw), (std::vector<std::string>{"0", "1"}));
  EXPECT_TRUE(toggle.manager->isHapticOn);
  EXPECT_TRUE(tw.haptics().enabled());
  EXPECT_TRUE(toggle.OnShown());
  EXPECT_FALSE(toggle.OffShown());
}

TEST(HapticToggle, WhileOffNoPatternIsPlayed) {
  TestWorld tw;
  HapticToggle toggle(tw);
  tw.Step();
  toggle.manager->ToggleHaptic();
  tw.haptics().Play(HapticPattern::HeavyImpact);
  EXPECT_TRUE(tw.hapticsPlayed().empty());
  EXPECT_TRUE(tw.TraceOf("haptic").empty());
  toggle.manager->ToggleHaptic();
  tw.haptics().Play(HapticPattern::HeavyImpact);
  EXPECT_EQ(tw.hapticsPlayed(), std::vector<HapticPattern>{HapticPattern::HeavyImpact});
}

TEST(HapticToggle, AMissingPictureStoresTheChoiceButLeavesTheSwitch) {
  TestWorld tw;
  HapticToggle toggle(tw);
  // Pins the order of steps inside ToggleHaptic: the store is written and the off picture shown
  // before the empty reference ends the step. The haptics switch is set later than that, so it
  // stays on although the store already says 0.
  toggle.manager->hapticOnImage = Ref<Image>();
  tw.Step();
  toggle.manager->ToggleHaptic();
  EXPECT_EQ(tw.store().GetInt("Haptic"), 0);
  EXPECT_TRUE(toggle.OffShown());
  EXPECT_TRUE(tw.haptics().enabled()) << "the step stopped at the missing picture";
}

}  // namespace
}  // namespace sr
