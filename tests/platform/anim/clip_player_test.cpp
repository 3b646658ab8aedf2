/*
 * Plays clips on objects in a stepped world and reads the outcome from the animated transform. In
 * the shared fixture the player sits on a parent and reaches its child through the track's path.
 * The clip's scale is 1 plus its time in seconds, so one number shows where playback stands. Play
 * poses the target at once, and stepping frames moves it on.
 */
#include "platform/anim/clip_player.h"

#include <gtest/gtest.h>

#include "anim_world.h"

namespace sr {
namespace {

using testing::AnimWorld;

// A hand that grows from 1 to 2 over one second.
class HandClip : public ::testing::Test {
 protected:
  HandClip()
      : cursor(w->CreateObject("Cursor")),
        hand(w->CreateObject("Hand", &cursor.transform())),
        player(cursor.AddComponent<ClipPlayer>(MakeClip())) {}

  static std::shared_ptr<const Clip> MakeClip() {
    auto clip = std::make_shared<Clip>();
    clip->name = "Grow";
    clip->length = 1;
    Clip::Track track;
    track.path = "Hand";
    track.scale = {{0, {1, 1, 1}}, {1, {2, 2, 2}}};
    clip->tracks.push_back(track);
    return clip;
  }
  float scale() const { return hand.transform().localScale().x; }

  AnimWorld w;
  GameObject& cursor;
  GameObject& hand;
  ClipPlayer& player;
};

TEST_F(HandClip, PlaysFromTheStartAndStopsOnItsLastKey) {
  EXPECT_FALSE(player.isPlaying());
  // A scale found on neither key, so reading 1 straight after Play proves that Play itself applies
  // the first key.
  hand.transform().SetLocalScale({5, 5, 5});
  player.Play();
  EXPECT_TRUE(player.isPlaying());
  EXPECT_FLOAT_EQ(scale(), 1);
  w.Step(30);
  EXPECT_NEAR(scale(), 1.5f, 0.01f);
  EXPECT_TRUE(player.isPlaying());
  // 70 frames in total, about 1.17 s, run past the one-second clip.
  w.Step(40);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_FLOAT_EQ(scale(), 2);
}

TEST_F(HandClip, StopHoldsWhereItIsAndPlayStartsOver) {
  player.Play();
  w.Step(30);
  player.Stop();
  EXPECT_FALSE(player.isPlaying());
  const float held = scale();
  w.Step(30);
  EXPECT_FLOAT_EQ(scale(), held);
  player.Play();
  EXPECT_TRUE(player.isPlaying());
  EXPECT_FLOAT_EQ(scale(), 1);
}

TEST_F(HandClip, LoopingClipKeepsPlaying) {
  player.loop = true;
  player.Play();
  // 1.5 s into a one-second loop wraps to 0.5 s, where the scale is 1.5.
  w.Step(90);
  EXPECT_TRUE(player.isPlaying());
  EXPECT_NEAR(player.time(), 0.5f, 0.02f);
  EXPECT_NEAR(scale(), 1.5f, 0.02f);
}

TEST_F(HandClip, MissingTargetIsReportedAndSkipped) {
  // The player holds its clip as const, so a changed copy is swapped in.
  auto clip = std::make_shared<Clip>(*player.clip);
  clip->tracks[0].path = "Finger";
  player.clip = clip;
  player.Play();
  w.Step(10);
  // Ten frames with the missing target still give one warning.
  ASSERT_EQ(w.log().size(), 1u);
  EXPECT_EQ(w.log()[0],
            "warning: Clip \"Grow\" on \"Cursor\" animates \"Finger\", which is not there.");
  EXPECT_FLOAT_EQ(scale(), 1);
}

TEST(TapClip, PressesAndSpringsBackToRest) {
  AnimWorld w;
  GameObject& hand = w->CreateObject("Hand");
  ClipPlayer& player = hand.AddComponent<ClipPlayer>(TapClip(0.3f));
  player.Play();
  // 0.1 s into the 0.3 s tap the hand is pressed; the 20 further frames pass its end.
  w.Step(6);
  EXPECT_LT(hand.transform().localScale().x, 0.95f);
  w.Step(20);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(hand.transform().localScale(), Vec3(1, 1, 1));
  EXPECT_EQ(hand.transform().localRotation(), Quat(1, 0, 0, 0));
}

}  // namespace
}  // namespace sr
