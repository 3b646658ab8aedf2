/*
 * Checks coroutine sequences and delayed calls in a world whose frames last a sixtieth of a
 * second. The sequences of Steps note their progress with the frame number, so the tests can tell
 * in which frame a wait ended. Both kinds of work are tied to their component: sequences stop when
 * its object is switched off or destroyed, and pending calls are dropped when it is destroyed.
 */
#include <gtest/gtest.h>

#include "platform/testing/test_world.h"

namespace sr {
namespace {

class Steps : public Component {
 public:
  std::vector<std::string> seen;

  Sequence HalfSecond() {
    Note("start");
    co_await WaitSeconds{0.5f};
    Note("after-half");
  }
  Sequence EveryEndOfFrame(int times) {
    for (int i = 0; i < times; ++i) {
      co_await WaitEndOfFrame{};
      Note("eof");
    }
  }
  Sequence RealSecond() {
    co_await WaitRealSeconds{1.0f};
    Note("real");
  }
  Sequence SwitchesSelfOff() {
    Note("before");
    gameObject().SetActive(false);
    Note("still-running-until-it-waits");
    // The object is already off, so the sequence ends at this wait and the note after it is not
    // reached.
    co_await WaitNextFrame{};
    Note("never");
  }
  void Note(const std::string& what) {
    seen.push_back(what + "@" + std::to_string(world().time().frameCount()));
  }

 protected:
  void OnLateTick() override {
    // Writes only when the last line is the one noted after the half second, which places the
    // resumption before the late tick. Its own line then becomes the last, so it does not repeat.
    if (!seen.empty() && seen.back().starts_with("after-half")) seen.push_back("late");
  }
};

TEST(Sequences, FirstStepRunsAtOnceAndHalfSecondEndsOnFrameThirty) {
  TestWorld w;
  auto& s = w->CreateObject("s").AddComponent<Steps>();
  s.StartSequence(s.HalfSecond());
  EXPECT_EQ(s.seen, (std::vector<std::string>{"start@0"}));
  // Half a second is 30 frames, so after 29 only the first line is there.
  w.Step(29);
  EXPECT_EQ(s.seen.size(), 1u);
  w.Step();
  // Resumed in frame 30, before that frame's late tick.
  EXPECT_EQ(s.seen, (std::vector<std::string>{"start@0", "after-half@30", "late"}));
}

TEST(Sequences, EndOfFrameWaitsResumeOncePerFrame) {
  TestWorld w;
  auto& s = w->CreateObject("s").AddComponent<Steps>();
  // Moves past frame 1, so the first end of frame that the sequence can wait for is that of frame
  // 2.
  w.Step();
  s.StartSequence(s.EveryEndOfFrame(3));
  w.Step(4);
  EXPECT_EQ(s.seen, (std::vector<std::string>{"eof@2", "eof@3", "eof@4"}));
}

TEST(Sequences, EndWithDeactivationAndDestruction) {
  TestWorld w;
  auto& a = w->CreateObject("a").AddComponent<Steps>();
  auto& b = w->CreateObject("b").AddComponent<Steps>();
  a.StartSequence(a.HalfSecond());
  b.StartSequence(b.HalfSecond());
  EXPECT_EQ(w->sequences().runningCount(), 2u);
  a.gameObject().SetActive(false);
  w->Destroy(b.gameObject());
  w.Step(40);
  EXPECT_EQ(w->sequences().runningCount(), 0u);
  // Switching the object back on does not revive the sequence: 40 more frames are well past the
  // half second, yet the log still ends at the start.
  a.gameObject().SetActive(true);
  w.Step(40);
  EXPECT_EQ(a.seen, (std::vector<std::string>{"start@0"}));
  // A switched-off object starts no sequence.
  a.gameObject().SetActive(false);
  // 0 is the answer when no sequence was started.
  EXPECT_EQ(a.StartSequence(a.HalfSecond()), 0u);
}

TEST(Sequences, SwitchingOwnObjectOffEndsTheSequenceAtItsNextWait) {
  TestWorld w;
  auto& s = w->CreateObject("s").AddComponent<Steps>();
  s.StartSequence(s.SwitchesSelfOff());
  w.Step(3);
  EXPECT_EQ(s.seen, (std::vector<std::string>{"before@0", "still-running-until-it-waits@0"}));
  EXPECT_EQ(w->sequences().runningCount(), 0u);
}

TEST(Sequences, RealSecondsIgnoreTheTimeScale) {
  TestWorld w;
  auto& s = w->CreateObject("s").AddComponent<Steps>();
  // Scaled time stands still from here on, so the half-second wait never ends, while the real
  // second is over after 60 frames.
  w->time().SetTimeScale(0);
  s.StartSequence(s.RealSecond());
  s.StartSequence(s.HalfSecond());
  w.Step(60);
  EXPECT_EQ(s.seen, (std::vector<std::string>{"start@0", "real@60"}));
}

TEST(DelayedCalls, RunByNameAfterTheDelayAndCancelAll) {
  struct Caller : Component {
    int fired = 0;
    void OnCreate() override { RegisterCall("Fire", [this] { ++fired; }); }
  };
  TestWorld w;
  auto& c = w->CreateObject("c").AddComponent<Caller>();
  c.CallLater("Fire", 0.1f);
  c.CallLater("Fire", 0.2f);
  // No call is registered under this name. It must not raise the count that is checked below.
  c.CallLater("Missing", 0.1f);
  EXPECT_TRUE(c.HasPendingCalls());
  // Six frames are 0.1 s, enough for the first call only. The second is due at 0.2 s and is
  // cancelled before that.
  w.Step(6);
  EXPECT_EQ(c.fired, 1);
  c.CancelCalls();
  EXPECT_FALSE(c.HasPendingCalls());
  w.Step(20);
  EXPECT_EQ(c.fired, 1);
  // Cancelling drops the pending calls but not the registered name, so it can be called again.
  // With no delay the call is due in the next frame.
  c.CallLater("Fire", 0);
  w.Step();
  EXPECT_EQ(c.fired, 2);
}

TEST(DelayedCalls, DieWithTheirComponent) {
  struct Caller : Component {
    int* fired;
    void OnCreate() override { RegisterCall("Fire", [this] { ++*fired; }); }
  };
  TestWorld w;
  int fired = 0;
  auto& c = w->CreateObject("c").AddComponent<Caller>();
  c.fired = &fired;
  c.CallLater("Fire", 0.1f);
  // The registered function holds a pointer to its component, so a call that outlived the
  // component would use a dead object.
  w->DestroyImmediate(c.gameObject());
  w.Step(10);
  EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace sr
