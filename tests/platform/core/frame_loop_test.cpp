#include <gtest/gtest.h>

#include "platform/testing/case_name.h"
#include "platform/testing/test_world.h"
#include "recorder.h"

namespace sr {
namespace {

using testing::Recorder;
using Lines = std::vector<std::string>;

// Starts a sequence, a delayed call and a tween on its first frame and notes each resumption.
class FrameProbe : public Recorder {
 public:
  using Recorder::Recorder;

 protected:
  void OnFirstFrame() override {
    Recorder::OnFirstFrame();
    RegisterCall("Delayed", [this] { Note("call"); });
    CallLater("Delayed", 0.05f);
    StartSequence(Waits());
    world().tweens().To<float>(
        this, [this] { return value_; }, [this](float v) { value_ = v; }, 1.0f, 0.05f)
        .OnComplete([this] { Note("tween"); });
  }

 private:
  Sequence Waits() {
    Note("seq-start");
    co_await WaitSeconds{0.05f};
    Note("seq-seconds");
    co_await WaitEndOfFrame{};
    Note("seq-end-of-frame");
  }
  float value_ = 0;
};

TEST(FrameLoop, EveryStepRunsAtItsPointInTheFrame) {
  Lines log;  // outlives the world, whose end switches the recorders off
  TestWorld w;
  w->CreateObject("probe").AddComponent<FrameProbe>(log, "p");
  w.Step(4);
  // 0.05 s is reached in frame 4 (at 0.0667 s): the sequence resumes after the frame tick,
  // then the delayed call, the tween, the late tick, and the end-of-frame wait after drawing.
  const Lines frame4(log.end() - 7, log.end());
  EXPECT_EQ(frame4, (Lines{"p:physics@4", "p:tick@4", "p:seq-seconds@4", "p:call@4", "p:tween@4",
                           "p:late@4", "p:seq-end-of-frame@4"}));
  EXPECT_EQ(log[2], "p:first@1");
  EXPECT_EQ(log[3], "p:seq-start@1");
}

struct PhysicsCase {
  Nanos frame;
  int frames;
  int expectedTicks;
};

class PhysicsTicks : public ::testing::TestWithParam<PhysicsCase> {};

TEST_P(PhysicsTicks, FixedStepRunsAsOftenAsTimeRequires) {
  const auto& c = GetParam();
  TestWorld w;
  int ticks = 0;
  struct Counter : Component {
    int* ticks;
    void OnPhysicsTick() override { ++*ticks; }
  };
  w->CreateObject("c").AddComponent<Counter>().ticks = &ticks;
  w.Step();  // the first frame starts the counter
  ticks = 0;
  for (int i = 0; i < c.frames; ++i) w->Frame(c.frame);
  EXPECT_EQ(ticks, c.expectedTicks) << "frame " << c.frame << " ns x " << c.frames;
}

INSTANTIATE_TEST_SUITE_P(
    Frames, PhysicsTicks,
    ::testing::ValuesIn(std::vector<PhysicsCase>{
        {20'000'000, 10, 10},   // one tick per 0.02 s frame
        {10'000'000, 10, 5},    // none in every other frame
        {100'000'000, 1, 5},    // several in one long frame
        {1'000'000'000, 1, 8},  // capped: a stall slows the game instead of spiralling
    }),
    [](const auto& info) {
      return CaseName(info.param.frames, "frames_of", info.param.frame / 1000, "us");
    });

// After a stall the frame runs no more than its cap of physics ticks, and the time beyond is
// dropped, not owed: the frames after it run at the usual pace.
struct CatchUpCase {
  const char* name;
  int cap;      // physics ticks a frame may run
  Nanos stall;  // one long frame
  int after;    // frames of one tick's length that follow it
  int expectedTicks;
};

void PrintTo(const CatchUpCase& c, std::ostream* os) { *os << c.name; }

class CatchUp : public ::testing::TestWithParam<CatchUpCase> {};

TEST_P(CatchUp, AStallRunsAtMostTheCapAndIsThenForgotten) {
  const CatchUpCase& c = GetParam();
  World world(WorldOptions{.maxPhysicsTicksPerFrame = c.cap});
  int ticks = 0;
  struct Counter : Component {
    int* ticks;
    void OnPhysicsTick() override { ++*ticks; }
  };
  world.CreateObject("c").AddComponent<Counter>().ticks = &ticks;
  world.Frame(0);
  world.Frame(c.stall);
  for (int i = 0; i < c.after; ++i) world.Frame(20'000'000);
  EXPECT_EQ(ticks, c.expectedTicks);
}

INSTANTIATE_TEST_SUITE_P(
    Stalls, CatchUp,
    ::testing::ValuesIn(std::vector<CatchUpCase>{
        {"OneTickBeyondTheCapIsDropped", 8, 180'000'000, 5, 8 + 5},
        // The game's own cap: a frame of 20 fps is caught up in full, one longer is not.
        {"TheGameCatchesUpAFrameOfTwentyFps", kGameCatchUpTicks, 60'000'000, 0, 3},
        {"TheGameDropsATickBeyondIt", kGameCatchUpTicks, 80'000'000, 1, 3 + 1},
        {"TheGameForgetsASecondsStall", kGameCatchUpTicks, 1'000'000'000, 5, 3 + 5},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameLoop, TimeScaleSlowsGameTimeButNotRealTime) {
  TestWorld w;
  w->time().SetTimeScale(0.5f);
  w.Step(60);
  EXPECT_NEAR(w->time().time(), 0.5, 1e-6);
  EXPECT_NEAR(w->time().realtime(), 1.0, 1e-6);
}

TEST(Time, SecondsBecomeWholeNanosecondsRoundedUp) {
  EXPECT_EQ(SecondsToNanos(0.5), 500'000'000);
  EXPECT_EQ(SecondsToNanos(1.0 / 60), 16'666'667);
  EXPECT_EQ(SecondsToNanos(0.02), 20'000'000);
  EXPECT_EQ(SecondsToNanos(-1), 0);
  // Thirty 1/60 s frames reach a 0.5 s wait exactly on the thirtieth.
  EXPECT_GE(30 * SecondsToNanos(1.0 / 60), SecondsToNanos(0.5));
  EXPECT_LT(29 * SecondsToNanos(1.0 / 60), SecondsToNanos(0.5));
}

}  // namespace
}  // namespace sr
