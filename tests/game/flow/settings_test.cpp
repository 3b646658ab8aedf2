/*
 * Checks that Settings and ColorManager keep their first instance while a later one is destroyed,
 * and covers the small helpers for remapping a number and resetting a float variable. Settings::s
 * points at the asset in use, so the tests compare it by address with their own GameSettings
 * objects. A step follows the making of a second instance, because it is gone only at the end of
 * the frame.
 */
#include "game/flow/settings.h"

#include <gtest/gtest.h>

#include "game/flow/color_manager.h"
#include "game/flow/extension_methods.h"
#include "game/flow/float_variable.h"
#include "platform/testing/case_name.h"
#include "platform/testing/test_world.h"

namespace sr {
namespace {

// Scene 0 and scene 1 each hold their own Settings with their own asset.
class SettingsTest : public ::testing::Test {
 protected:
  SettingsTest() {
    first.debugMode = true;
    tw->scenes().SetBuildList({
        [this](World& world) {
          world.CreateObject("Settings").AddComponent<Settings>()._settings = &first;
        },
        [this](World& world) {
          world.CreateObject("Settings").AddComponent<Settings>()._settings = &second;
        },
    });
  }

  // Both assets are declared before tw and so outlive it, since the components made by the
  // builders hold their addresses.
  GameSettings first;
  GameSettings second;
  TestWorld tw;
};

TEST_F(SettingsTest, TheFirstOneLivesOnAndALaterScenesOwnIsDestroyed) {
  tw->LoadSceneNow(0);
  Settings& live = Settings::Instance();
  EXPECT_EQ(Settings::s, &first);
  // Marks the surviving instance: had the object from scene 1 taken over, these two values would
  // be lost.
  live.shouldLoadPreviousSetup = true;
  live.lastDifficulty = -10;

  tw->LoadSceneNow(1);
  tw.Step();
  EXPECT_EQ(&Settings::Instance(), &live);
  EXPECT_FALSE(live.gameObject().destroyed());
  EXPECT_EQ(Settings::s, &first);
  EXPECT_TRUE(Settings::Instance().shouldLoadPreviousSetup);
  EXPECT_EQ(Settings::Instance().lastDifficulty, -10);
  int settingsObjects = 0;
  // Counts by name over the root objects; 1 means that scene 1's own object is gone and the first
  // one was neither removed nor doubled.
  for (GameObject* root : tw->rootObjects()) settingsObjects += root->name() == "Settings";
  EXPECT_EQ(settingsObjects, 1);
}

// Asking for the instance in an empty world creates an object without an asset. A scene loaded
// later must still be able to supply one.
TEST_F(SettingsTest, InstanceBeforeAnyMakesAnAssetLessOneThatAScenesAssetStillFills) {
  Settings& early = Settings::Instance();
  EXPECT_EQ(early.gameObject().name(), "Settings");
  EXPECT_EQ(early._settings, nullptr);
  EXPECT_EQ(Settings::s, nullptr);

  tw->BeginCreationBatch();  // as a scene is made: authored first, created after
  GameObject& authored = tw->CreateObject("Settings");
  const Ref<GameObject> authoredHandle = authored;
  authored.AddComponent<Settings>()._settings = &second;
  tw->EndCreationBatch();
  tw.Step();
  // The asset is taken over although the object that brought it is destroyed, and the early
  // instance stays the one in use.
  EXPECT_EQ(Settings::s, &second);
  EXPECT_EQ(&Settings::Instance(), &early);
  EXPECT_FALSE(authoredHandle);  // destroyed, and gone at the end of the frame
}

TEST_F(SettingsTest, ColorManagerKeepsTheFirstInstance) {
  ColorManager& first = ColorManager::Instance();
  EXPECT_EQ(first.gameObject().name(), "ColorManager");
  GameObject& second = tw->CreateObject("Another");
  const Ref<GameObject> secondHandle = second;
  second.AddComponent<ColorManager>();
  tw.Step();
  EXPECT_FALSE(secondHandle);  // destroyed, and gone at the end of the frame
  EXPECT_EQ(&ColorManager::Instance(), &first);
}

// The fields stand in the order of Remap's parameters: the value, the source range, then the
// target range.
struct RemapCase {
  float value, from1, to1, from2, to2, expected;
};

class RemapTest : public ::testing::TestWithParam<RemapCase> {};

TEST_P(RemapTest, MapsLinearlyWithoutClamping) {
  const RemapCase c = GetParam();
  EXPECT_FLOAT_EQ(ExtensionMethods::Remap(c.value, c.from1, c.to1, c.from2, c.to2), c.expected)
      << "Remap(" << c.value << ", " << c.from1 << ", " << c.to1 << ", " << c.from2 << ", " << c.to2
      << ")";
}

// The second range may run downwards: 50 in 0 to 50 lands on the end of 30 to 2, which is 2.
// Values outside the source range carry on along the line, so 20 in 0 to 10 gives 2 and -5 gives
// -0.5.
INSTANTIATE_TEST_SUITE_P(Cases, RemapTest,
                         ::testing::Values(RemapCase{5, 0, 10, 0, 1, 0.5f},
                                           RemapCase{50, 0, 50, 30, 2, 2},
                                           RemapCase{20, 0, 10, 0, 1, 2},
                                           RemapCase{-5, 0, 10, 0, 1, -0.5f},
                                           RemapCase{0, 0, 50, 30, 2, 30}),
                         [](const auto& info) {
                           // The name is built from the inputs without the expected result, so no
                           // two cases may share all five inputs: gtest rejects duplicate names.
                           const RemapCase& c = info.param;
                           return CaseName(c.value, "from", c.from1, c.to1, "to", c.from2, c.to2);
                         });

TEST(FloatVariableTest, LoadingStartsTheRuntimeValueFromTheAuthoredOne) {
  // The 9 plays a value left from an earlier run, which loading must replace with 3.5.
  FloatVariable variable{.InitialValue = 3.5f, .RuntimeValue = 9};
  variable.OnAfterLoad();
  EXPECT_EQ(variable.RuntimeValue, 3.5f);
}

}  // namespace
}  // namespace sr
