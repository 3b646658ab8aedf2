#include "platform/store/settings_defaults.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/store/memory_settings_store.h"
#include "platform/store/stored_choice.h"

namespace sr {
namespace {

// The device asks for less motion: that stands until the player chooses, and the player's
// "off" then wins, though it is also what a fresh install reads.
TEST(SettingsDefaults, TheDevicesPreferenceStandsUntilThePlayerChooses) {
  constexpr IntChoice kReduced{"reducedMotion", 0, 0, 1, 0};
  constexpr IntChoice kOther{"haptics", 1, 0, 1, 1};
  World world;
  SettingsDefaults store(std::make_unique<MemorySettingsStore>(), {{"reducedMotion", 1}});
  world.Provide<SettingsStore>(&store);
  EXPECT_EQ(ReadChoice(world, kReduced), 1);
  EXPECT_FALSE(store.HasKey("reducedMotion")) << "the player has not chosen yet";
  EXPECT_EQ(ReadChoice(world, kOther), 1) << "other keys keep their fresh install's value";

  store.SetInt("reducedMotion", 0);
  EXPECT_EQ(ReadChoice(world, kReduced), 0);
  EXPECT_TRUE(store.HasKey("reducedMotion"));
  world.Provide<SettingsStore>(nullptr);
}

}  // namespace
}  // namespace sr
