/*
 * Checks that the toggle shows the stored choice through one of two images, that flipping it
 * changes both the images and the setting, and which stored values count as reduced motion.
 */
#include "game/ui/reduced_motion_toggle.h"

#include <gtest/gtest.h>

#include "game/flow/reduced_motion.h"
#include "platform/testing/test_world.h"
#include "platform/ui/image.h"

namespace sr {
namespace {

TEST(ReducedMotionToggleTest, ShowsTheStoredChoiceAndFlipsIt) {
  TestWorld tw;
  tw.store().SetInt("reducedMotion", 1);
  GameObject& control = tw->CreateObject("Motion");
  auto& toggle = control.AddComponent<ReducedMotionToggle>();
  auto& on = tw->CreateObject("On", &control.transform()).AddComponent<Image>();
  auto& off = tw->CreateObject("Off", &control.transform()).AddComponent<Image>();
  toggle.onImage = Ref<Image>(on);
  toggle.offImage = Ref<Image>(off);
  tw.Step();
  EXPECT_TRUE(on.gameObject().activeSelf());
  EXPECT_FALSE(off.gameObject().activeSelf());
  // Drops what was captured during set-up, so the two flips leave exactly two setting entries. The
  // first is the change from 1 to 0.
  tw.ClearCaptures();
  toggle.Toggle();
  EXPECT_FALSE(ReducedMotion(tw.world()));
  EXPECT_TRUE(off.gameObject().activeSelf());
  toggle.Toggle();
  EXPECT_TRUE(ReducedMotion(tw.world()));
  ASSERT_EQ(tw.TraceOf("setting").size(), 2u);
  EXPECT_NE(tw.TraceOf("setting")[0].find(R"("key":"reducedMotion","value":0)"), std::string::npos);
}

TEST(ReducedMotionToggleTest, OnlyAStoredOneCountsAsReduced) {
  TestWorld tw;
  EXPECT_FALSE(ReducedMotion(tw.world()));
  // 2 and -1 are not zero yet still count as off, so the rule is equality with 1. The check above
  // covers a missing key.
  for (const int stored : {0, 2, -1}) {
    tw.store().SetInt("reducedMotion", stored);
    EXPECT_FALSE(ReducedMotion(tw.world())) << stored;
  }
}

}  // namespace
}  // namespace sr
