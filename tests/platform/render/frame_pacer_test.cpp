/*
 * Feeds chosen frame times to FramePacer and checks the sleep it answers with: first with vsync
 * off, then with vsync on until enough quick frames in a row make it pace by itself.
 */
#include "platform/window/frame_pacer.h"

#include <gtest/gtest.h>

namespace sr {
namespace {

constexpr Nanos kMs = 1'000'000;

TEST(FramePacer, WithoutVsyncSleepsOutTheRestOfEachRefresh) {
  FramePacer pacer(60, /*vsyncOn=*/false);
  EXPECT_EQ(pacer.period(), kNanosPerSecond / 60);
  EXPECT_EQ(pacer.SleepAfter(4 * kMs), pacer.period() - 4 * kMs);
  EXPECT_EQ(pacer.SleepAfter(20 * kMs), 0) << "a late frame starts the next at once";
}

TEST(FramePacer, AnUnknownRefreshRateCountsAsSixtyHertz) {
  EXPECT_EQ(FramePacer(0, false).period(), kNanosPerSecond / 60);
  EXPECT_EQ(FramePacer(120, false).period(), kNanosPerSecond / 120);
}

TEST(FramePacer, TrustsVsyncUntilASecondOfFramesShowsItDoesNotWait) {
  FramePacer pacer(60, /*vsyncOn=*/true);
  EXPECT_EQ(pacer.SleepAfter(16 * kMs), 0);
  EXPECT_EQ(pacer.SleepAfter(3 * kMs), 0) << "one early frame after a late one is normal";
  EXPECT_EQ(pacer.SleepAfter(17 * kMs), 0);
  // The 17 ms frame above ended the earlier run, so these 59 quick frames are still one short of
  // sixty.
  for (int i = 0; i < 59; ++i) EXPECT_EQ(pacer.SleepAfter(3 * kMs), 0);
  EXPECT_FALSE(pacer.pacing());
  EXPECT_GT(pacer.SleepAfter(3 * kMs), 0) << "sixty quick frames in a row: vsync is not working";
  EXPECT_TRUE(pacer.pacing());
}

}  // namespace
}  // namespace sr
