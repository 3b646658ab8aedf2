// What the player actually hears, rendered through OpenAL's loopback device.
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/openal_backend.h"
#include "platform/testing/case_name.h"
#include "tests/platform/audio/audio_test_support.h"

namespace sr {
namespace {

using testing::Rms;

// Plays through a loopback device that produces sound only when asked, so a test sets up sources,
// calls Hear and measures the samples it gets back.
class HeardSound : public ::testing::Test {
 protected:
  // One sixtieth of a second in nanoseconds, rounded up.
  static constexpr Nanos kFrame = 16'666'667;

  void SetUp() override {
    std::string error;
    auto loopback = LoopbackBackend::Open(error);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use device_ and
    // audio_ without checking them.
    ASSERT_TRUE(loopback) << error;
    // Taken before the move below, which hands the backend to audio_. The pointer is valid while
    // audio_ lives.
    device_ = loopback.get();
    audio_ = std::make_unique<Audio>(world_, std::move(loopback));
  }

  // The next `seconds` of output, after a frame has passed on changes to the sources.
  std::vector<float> Hear(double seconds) {
    // Changes to fields such as volume are passed on by a frame, so rendering first would still
    // give the old sound.
    world_.Frame(kFrame);
    std::vector<float> out;
    device_->Render(static_cast<std::size_t>(seconds * LoopbackBackend::kSampleRate), out);
    return out;
  }

  AudioSource& Source(const AudioClip& clip, Vec3 position = {0, 0, 0}) {
    GameObject& object = world_.CreateObject("Speaker");
    object.transform().SetPosition(position);
    AudioSource& source = object.AddComponent<AudioSource>();
    source.clip = &clip;
    return source;
  }

  World world_;
  std::unique_ptr<Audio> audio_;
  LoopbackBackend* device_ = nullptr;
  const AudioClip tone_ = testing::Tone("tone", 1.0);
};

TEST_F(HeardSound, NothingPlayingIsSilence) {
  EXPECT_EQ(Rms(Hear(0.1)), 0.0);
}

TEST_F(HeardSound, PlayingClipIsHeardAndStoppedClipIsNot) {
  AudioSource& source = Source(tone_);
  source.Play();
  EXPECT_GT(Rms(Hear(0.1)), 0.05);
  source.Stop();
  EXPECT_EQ(Rms(Hear(0.1)), 0.0);
}

TEST_F(HeardSound, EndedClipIsSilent) {
  const AudioClip blip = testing::Tone("blip", 0.05);
  Source(blip).Play();
  const std::vector<float> out = Hear(0.2);
  // Two floats per frame and 4410 frames skip the first 8820 values. The 0.05 s blip is over well
  // before that point, which leaves a margin for its tail.
  const std::vector<float> after(out.begin() + 2 * 4410, out.end());  // from 0.1 s
  EXPECT_EQ(Rms(after), 0.0);
}

// Muting must not stop the voice: after 0.1 s of silence the 1 s tone still has plenty left to be
// heard once unmuted.
TEST_F(HeardSound, MutedIsSilentWhileSoundsPlayOn) {
  AudioSource& source = Source(tone_);
  source.Play();
  audio_->SetMuted(true);
  EXPECT_EQ(Rms(Hear(0.1)), 0.0);
  EXPECT_TRUE(source.isPlaying());
  audio_->SetMuted(false);
  EXPECT_GT(Rms(Hear(0.1)), 0.05);
}

TEST_F(HeardSound, PausedIsSilentAndResumes) {
  Source(tone_).Play();
  audio_->SetPaused(true);
  EXPECT_EQ(Rms(Hear(0.1)), 0.0);
  audio_->SetPaused(false);
  EXPECT_GT(Rms(Hear(0.1)), 0.05);
}

TEST_F(HeardSound, StereoMusicIsHeardOnBothSidesWhereverItsSourceIs) {
  const AudioClip music = testing::Tone("music", 1.0, 2);
  // Far off to the right, where a mono clip would be much louder on one side. Equal levels show
  // that a stereo clip ignores its position.
  Source(music, {50, 0, 0}).Play();
  const std::vector<float> out = Hear(0.1);
  EXPECT_GT(Rms(out, 0), 0.05);
  EXPECT_NEAR(Rms(out, 0), Rms(out, 1), 1e-4);
}

class HeardVolume : public HeardSound, public ::testing::WithParamInterface<float> {};

// Measures a full-volume tone first and compares against it, so the test does not depend on the
// device's absolute level. The tolerance scales with the volume: 0.5 accepts ratios from 0.49 to
// 0.51, and 0 is checked for exact silence instead, as its tolerance would be zero.
TEST_P(HeardVolume, LevelFollowsTheVolume) {
  AudioSource& reference = Source(tone_);
  reference.Play();
  const double full = Rms(Hear(0.1));
  reference.Stop();
  // Output thrown away, to separate the second measurement from the end of the reference tone.
  Hear(0.05);

  const float volume = GetParam();
  AudioSource& source = Source(tone_);
  source.volume = volume;
  source.Play();
  const double heard = Rms(Hear(0.1));
  if (volume == 0)
    EXPECT_EQ(heard, 0.0);
  else
    EXPECT_NEAR(heard / full, volume, 0.02 * volume);
}

INSTANTIATE_TEST_SUITE_P(Volumes, HeardVolume, ::testing::Values(1.0f, 0.5f, 0.1f, 0.0f),
                         [](const auto& info) { return CaseName("volume", info.param); });

TEST_F(HeardSound, VolumeChangedWhilePlayingTakesEffect) {
  AudioSource& source = Source(tone_);
  source.Play();
  // The three stretches of 0.1 s add up to 0.3 s, well inside the 1 s tone, so the clip cannot run
  // out during the comparison.
  const double full = Rms(Hear(0.1));
  source.volume = 0.25f;
  Hear(0.1);  // the device glides to a new volume rather than clicking
  EXPECT_NEAR(Rms(Hear(0.1)) / full, 0.25, 0.01);
}

struct Placement {
  const char* what;
  Vec3 source;
  float listenerYaw;  // degrees
  bool louderOnRight;
};
std::ostream& operator<<(std::ostream& os, const Placement& p) {
  return os << p.what;
}

class HeardPlacement : public HeardSound, public ::testing::WithParamInterface<Placement> {};

// A factor of two between the channels, about 6 dB, is demanded so that a slight imbalance does
// not pass as direction.
TEST_P(HeardPlacement, SoundComesFromItsSide) {
  const Placement& p = GetParam();
  GameObject& camera = world_.CreateObject("Camera");
  camera.transform().SetRotation(FromYaw(p.listenerYaw));
  audio_->SetListener(&camera.transform());
  Source(tone_, p.source).Play();
  const std::vector<float> out = Hear(0.1);
  const double left = Rms(out, 0), right = Rms(out, 1);
  if (p.louderOnRight)
    EXPECT_GT(right, 2 * left) << "left " << left << " right " << right;
  else
    EXPECT_GT(left, 2 * right) << "left " << left << " right " << right;
}

// With no turn, +x is right and +z is ahead. Turned by 180 degrees, a source at +x ends up on the
// left. Turned right by 90 degrees, the listener faces +x, so a source at +z is on the left too.
INSTANTIATE_TEST_SUITE_P(
    Sides, HeardPlacement,
    ::testing::Values(Placement{"RightOfListener", {3, 0, 0}, 0, true},
                      Placement{"LeftOfListener", {-3, 0, 0}, 0, false},
                      Placement{"RightButListenerTurnedAround", {3, 0, 0}, 180, false},
                      Placement{"AheadOfListenerTurnedRight", {0, 0, 3}, 90, false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(HeardSound, FarSoundIsQuieterThanNearSound) {
  // Both sources lie straight ahead, so distance alone separates the two levels, not panning.
  AudioSource& near = Source(tone_, {0, 0, 1});
  near.Play();
  const double nearLevel = Rms(Hear(0.1));
  near.Stop();
  Hear(0.05);
  Source(tone_, {0, 0, 20}).Play();
  EXPECT_LT(Rms(Hear(0.1)), nearLevel / 5);
}

TEST_F(HeardSound, OneShotIsHeardAtItsPoint) {
  // No listener is set here, so the point lies to the right of the default one.
  audio_->PlayClipAtPoint(tone_, {3, 0, 0}, 1);
  const std::vector<float> out = Hear(0.1);
  EXPECT_GT(Rms(out, 1), 2 * Rms(out, 0));
}

}  // namespace
}  // namespace sr
