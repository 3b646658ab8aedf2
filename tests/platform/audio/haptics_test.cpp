/*
 * Checks that a haptic request reaches the device and the trace, that switching haptics off stops
 * both, and that the pattern table is consistent. The fixture gives Haptics a RecordingHaptics as
 * its device and keeps a plain pointer to it, so a test can call Play and then compare what the
 * device received with what the trace says. The parameterised tests repeat this for the patterns
 * in kAllPatterns.
 */
#include "platform/audio/haptics.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "platform/core/world.h"

namespace sr {
namespace {

// The order matters: HapticTable pairs these by index with its own list of names, so a new pattern
// needs an entry at the same place in both.
constexpr HapticPattern kAllPatterns[] = {HapticPattern::LightImpact, HapticPattern::MediumImpact,
                                          HapticPattern::HeavyImpact, HapticPattern::Success,
                                          HapticPattern::Failure,     HapticPattern::Warning,
                                          HapticPattern::Selection};

class HapticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_.trace().CaptureTo([this](const std::string& line) { trace_.push_back(line); });
  }
  // Notes the address before ownership passes to Haptics; the pointer stays usable only as long as
  // haptics_ keeps the device.
  static std::unique_ptr<RecordingHaptics> Recorder(RecordingHaptics*& keep) {
    auto recorder = std::make_unique<RecordingHaptics>();
    keep = recorder.get();
    return recorder;
  }

  World world_;
  // Must stay above haptics_, whose initialiser fills it in. Declared below, its own nullptr
  // initialiser would run later and wipe the address.
  RecordingHaptics* recorder_ = nullptr;
  Haptics haptics_{world_, Recorder(recorder_)};
  std::vector<std::string> trace_;
};

class HapticPatterns : public HapticsTest, public ::testing::WithParamInterface<HapticPattern> {};

TEST_P(HapticPatterns, RequestVibratesAndIsTracedByName) {
  const HapticPattern pattern = GetParam();
  haptics_.Play(pattern);
  ASSERT_EQ(recorder_->played().size(), 1u);
  EXPECT_EQ(recorder_->played()[0], pattern);
  ASSERT_EQ(trace_.size(), 1u);
  // The closing brace is part of the expected text, so the pattern must be the last field of the
  // event.
  const std::string expected =
      R"("event":"haptic","pattern":")" + std::string(NameOf(pattern)) + "\"}";
  EXPECT_NE(trace_[0].find(expected), std::string::npos) << trace_[0];
  const HapticShape shape = ShapeOf(pattern);
  EXPECT_GT(shape.strength, 0.0f);
  EXPECT_LE(shape.strength, 1.0f);
  EXPECT_GT(shape.seconds, 0.0f);
  EXPECT_LT(shape.seconds, 1.0f) << "a request must stay a brief buzz";
}

TEST_P(HapticPatterns, SwitchedOffRequestDoesNothing) {
  haptics_.SetEnabled(false);
  haptics_.Play(GetParam());
  EXPECT_TRUE(recorder_->played().empty());
  EXPECT_TRUE(trace_.empty());
}

INSTANTIATE_TEST_SUITE_P(All, HapticPatterns, ::testing::ValuesIn(kAllPatterns),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

TEST(HapticTable, NamesMatchThePatternsAndEveryPatternFeelsDifferent) {
  const char* names[] = {"LightImpact", "MediumImpact", "HeavyImpact", "Success",
                         "Failure",     "Warning",      "Selection"};
  std::set<std::pair<float, float>> shapes;
  for (std::size_t i = 0; i < std::size(kAllPatterns); ++i) {
    EXPECT_EQ(NameOf(kAllPatterns[i]), names[i]);
    // Equal pairs collapse in the set, so its size matches the number of patterns only if no two
    // share both strength and duration.
    shapes.insert({ShapeOf(kAllPatterns[i]).strength, ShapeOf(kAllPatterns[i]).seconds});
  }
  EXPECT_EQ(shapes.size(), std::size(kAllPatterns));
  EXPECT_LT(ShapeOf(HapticPattern::LightImpact).strength,
            ShapeOf(HapticPattern::MediumImpact).strength);
  EXPECT_LT(ShapeOf(HapticPattern::MediumImpact).strength,
            ShapeOf(HapticPattern::HeavyImpact).strength);
}

TEST_F(HapticsTest, OnAtLaunchAndTheSwitchTurnsBackOn) {
  EXPECT_TRUE(haptics_.enabled());
  haptics_.SetEnabled(false);
  // Dropped rather than held back: after switching on again, the device has received Success
  // alone.
  haptics_.Play(HapticPattern::HeavyImpact);
  haptics_.SetEnabled(true);
  haptics_.Play(HapticPattern::Success);
  ASSERT_EQ(recorder_->played().size(), 1u);
  EXPECT_EQ(recorder_->played()[0], HapticPattern::Success);
}

TEST_F(HapticsTest, IsTheWorldsHapticsServiceWhileItLives) {
  EXPECT_EQ(world_.Service<Haptics>(), &haptics_);
  World other;
  {
    Haptics noDevice(other, nullptr);
    EXPECT_EQ(other.Service<Haptics>(), &noDevice);
    noDevice.Play(HapticPattern::Warning);  // no device: traced only, nothing breaks
  }
  EXPECT_EQ(other.Service<Haptics>(), nullptr);
}

}  // namespace
}  // namespace sr
