/*
 * Checks how long FramePacer tells a loop to sleep, on made-up times, so nothing here really
 * waits. SleepAfter takes a frame's start and end and returns the rest to sleep. The pacer
 * remembers earlier calls, so the tests build fresh pacers and feed them times that run forward.
 */
#include "platform/window/frame_pacer.h"

#include <gtest/gtest.h>

namespace sr {
namespace {

constexpr Nanos kMs = 1'000'000;

// A loop on a fake clock: each frame reads events and works for `work`, then sleeps what the
// pacer asks plus the oversleep a real sleep adds. Returns the frames begun in `seconds`.
int FramesBegunIn(FramePacer& pacer, double seconds, Nanos work, Nanos oversleep) {
  Nanos now = 5 * kNanosPerSecond;
  const Nanos end = now + static_cast<Nanos>(seconds * kNanosPerSecond);
  int frames = 0;
  while (now < end) {
    const Nanos start = now;
    ++frames;
    now += work;
    const Nanos rest = pacer.SleepAfter(start, now);
    // A rest of zero skips the oversleep too, as a loop that does not sleep cannot overshoot.
    if (rest > 0) now += rest + oversleep;
  }
  return frames;
}

TEST(FramePacer, WithoutVsyncSleepsOutTheRestOfEachRefresh) {
  FramePacer pacer(60, /*vsyncOn=*/false);
  EXPECT_EQ(pacer.period(), kNanosPerSecond / 60);
  EXPECT_EQ(pacer.SleepAfter(kNanosPerSecond, kNanosPerSecond + 4 * kMs), pacer.period() - 4 * kMs);
}

TEST(FramePacer, KeepsTheRefreshRateThoughEverySleepOversleeps) {
  FramePacer pacer(60, /*vsyncOn=*/false);
  // Were the overshoot not paid back, a frame would last 16.67 + 0.33 = 17 ms and ten seconds
  // would hold only 589.
  EXPECT_EQ(FramesBegunIn(pacer, 10, 4 * kMs, kMs / 3), 600)
      << "the time each sleep overshoots is paid back by the next";
}

TEST(FramePacer, AFrameLateByARefreshStartsANewBeatInsteadOfABurst) {
  FramePacer pacer(60, /*vsyncOn=*/false);
  const Nanos period = pacer.period();
  Nanos start = kNanosPerSecond;
  EXPECT_EQ(pacer.SleepAfter(start, start + 2 * kMs), period - 2 * kMs);
  start += period;
  EXPECT_EQ(pacer.SleepAfter(start, start + 50 * kMs), 0) << "a late frame starts the next at once";
  // The stall spans about three refreshes; a pacer still chasing the old beat would answer 0 here
  // as well.
  start += 50 * kMs;
  EXPECT_EQ(pacer.SleepAfter(start, start + 2 * kMs), period - 2 * kMs)
      << "after a stall the next frame still gets a whole refresh";
}

TEST(FramePacer, AnUnknownRefreshRateCountsAsSixtyHertz) {
  EXPECT_EQ(FramePacer(0, false).period(), kNanosPerSecond / 60);
  EXPECT_EQ(FramePacer(120, false).period(), kNanosPerSecond / 120);
}

TEST(FramePacer, TrustsVsyncUntilASecondOfFramesShowsItDoesNotWait) {
  FramePacer pacer(60, /*vsyncOn=*/true);
  Nanos start = kNanosPerSecond;
  const auto frame = [&](Nanos cost) {
    const Nanos rest = pacer.SleepAfter(start, start + cost);
    start += cost + rest;
    return rest;
  };
  EXPECT_EQ(frame(16 * kMs), 0);
  EXPECT_EQ(frame(3 * kMs), 0) << "one early frame after a late one is normal";
  // Longer than the 16.67 ms refresh, this frame ends the run of quick ones, so the count towards
  // sixty starts over.
  EXPECT_EQ(frame(17 * kMs), 0);
  for (int i = 0; i < 59; ++i) EXPECT_EQ(frame(3 * kMs), 0);
  EXPECT_FALSE(pacer.pacing());
  EXPECT_GT(frame(3 * kMs), 0) << "sixty quick frames in a row: vsync is not working";
  EXPECT_TRUE(pacer.pacing());
}

}  // namespace
}  // namespace sr
