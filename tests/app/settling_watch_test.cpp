#include "app/settling_watch.h"

#include <gtest/gtest.h>

#include "platform/core/easing.h"
#include "platform/core/world.h"

namespace sr {
namespace {

constexpr Nanos kFrame = 16'666'667;

// A control growing in as an end-of-level panel's does: from nothing to full size with a
// bounce that touches full size early on, then dips and rises again.
TEST(SettlingWatch, WaitsUntilAGrowingControlHasStoodAtFullSizeForAMoment) {
  World world;
  GameObject& control = world.CreateObject("Continue");
  control.transform().SetLocalScale(Vec3(0));
  constexpr float kGrowSeconds = 0.4f;
  world.tweens().Scale(control.transform(), 1.0f, kGrowSeconds).SetEase(Ease::OutBounce);
  SettlingWatch watch;
  int frame = 0, nearlyFull = -1;
  for (; frame < 120; ++frame) {
    world.Frame(kFrame);
    const float size = control.transform().lossyScale().x;
    if (nearlyFull < 0 && size > 0.95f) nearlyFull = frame;
    if (watch.Settled(size)) break;
  }
  const int grown = static_cast<int>(kGrowSeconds * 60);
  ASSERT_GE(nearlyFull, 0);
  EXPECT_LT(nearlyFull, grown - 10) << "the bounce nears full size well before it is over";
  EXPECT_GE(frame, grown + SettlingWatch::kSettledFrames - 1)
      << "pressed only once grown in and looked at";
  EXPECT_LE(frame, grown + SettlingWatch::kSettledFrames + 2) << "and not much later";
}

TEST(SettlingWatch, AControlOfNoSizeNeverSettlesAndAResetStartsOver) {
  SettlingWatch watch;
  for (int i = 0; i < 3 * SettlingWatch::kSettledFrames; ++i) EXPECT_FALSE(watch.Settled(0));
  // The first frame at a size is a change; the frames after it count.
  for (int i = 0; i < SettlingWatch::kSettledFrames; ++i) EXPECT_FALSE(watch.Settled(1));
  EXPECT_TRUE(watch.Settled(1));
  watch.Reset();
  EXPECT_FALSE(watch.Settled(1));
}

}  // namespace
}  // namespace sr
