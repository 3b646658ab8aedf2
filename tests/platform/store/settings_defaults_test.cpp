#include "platform/store/settings_defaults.h"

#include <gtest/gtest.h>

#include "platform/store/memory_settings_store.h"

namespace sr {
namespace {

// The device asks for less motion: that stands until the player chooses, and the player's
// "off" then wins, though it is the value an absent key reads as.
TEST(SettingsDefaults, TheDevicesPreferenceStandsUntilThePlayerChooses) {
  SettingsDefaults store(std::make_unique<MemorySettingsStore>(), {{"reducedMotion", 1}});
  EXPECT_EQ(store.GetInt("reducedMotion"), 1);
  EXPECT_FALSE(store.HasKey("reducedMotion")) << "the player has not chosen yet";
  EXPECT_EQ(store.GetInt("levelCount"), 0) << "other keys keep their own absent value";

  store.SetInt("reducedMotion", 0);
  EXPECT_EQ(store.GetInt("reducedMotion"), 0);
  EXPECT_TRUE(store.HasKey("reducedMotion"));
}

}  // namespace
}  // namespace sr
