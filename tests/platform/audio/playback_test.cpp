// How long sounds play, on both the sound-card path (rendered through a loopback device)
// and the silent backend of runs without a device.
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/openal_backend.h"
#include "platform/audio/silent_backend.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "tests/platform/audio/audio_test_support.h"

namespace sr {
namespace {

enum class BackendKind { Loopback, Silent };

std::string Name(const ::testing::TestParamInfo<BackendKind>& info) {
  return info.param == BackendKind::Loopback ? "Loopback" : "Silent";
}

// Runs each test once per backend. loopback_ stays null on the silent one, so tests that listen to
// the output check it first.
class Playback : public ::testing::TestWithParam<BackendKind> {
 protected:
  static constexpr Nanos kFrame = 16'666'667;
  // Exactly 735 samples, so sixty renders make one second of sound with no remainder.
  static constexpr std::size_t kFrameSamples = 44100 / 60;

  void SetUp() override {
    std::unique_ptr<AudioBackend> backend;
    if (GetParam() == BackendKind::Loopback) {
      std::string error;
      auto loopback = LoopbackBackend::Open(error);
      // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
      // backend.
      ASSERT_TRUE(loopback) << error;
      // The plain pointer is taken before ownership moves into audio_, and is valid for as long as
      // audio_ keeps the backend.
      loopback_ = loopback.get();
      backend = std::move(loopback);
    } else {
      // With no device to consume samples, this backend is given the world's time to tell how far
      // a sound has got.
      backend = std::make_unique<SilentBackend>(world_.time());
    }
    audio_ = std::make_unique<Audio>(world_, std::move(backend));
    world_.Frame(kFrame);
  }

  // Whole frames of real time; the loopback device hears each frame's worth of sound.
  void Advance(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so 0.4 s is 24 frames. Sound is rendered before the
    // world's frame, so the frame finds the device already past that stretch.
    for (int frames = static_cast<int>(seconds * 60 + 0.5); frames > 0; --frames) {
      if (loopback_) loopback_->Render(kFrameSamples, scratch_);
      world_.Frame(kFrame);
    }
  }

  AudioSource& Source(const AudioClip& clip) {
    AudioSource& source = world_.CreateObject("Speaker").AddComponent<AudioSource>();
    source.clip = &clip;
    return source;
  }

  // audio_ is built on world_, so it is declared after it and destroyed first.
  World world_;
  std::unique_ptr<Audio> audio_;
  LoopbackBackend* loopback_ = nullptr;
  std::vector<float> scratch_;
  const AudioClip half_ = testing::Tone("half", 0.5);
};

TEST_P(Playback, PlaysForTheClipLengthThenEnds) {
  AudioSource& source = Source(half_);
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  // 0.4 s falls inside the 0.5 s clip and 0.6 s beyond it, which leaves six frames of slack on
  // either side of the end.
  Advance(0.4);
  EXPECT_TRUE(source.isPlaying());
  Advance(0.2);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(audio_->playingCount(), 0u);
}

TEST_P(Playback, AClipFromAFileIsDecodedOnlyToBeHeardAndThenLetGo) {
  ClipLibrary library;
  Trace trace;
  Log log(trace);
  ASSERT_GT(library.LoadFolder(ClipLibrary::DefaultFolder(), log), 0);
  for (const auto& clip : library.clips())
    EXPECT_FALSE(clip->decoded()) << clip->name() << " is decoded before anything plays";
  const AudioClip& pop = *library.Find("pop");
  AudioSource& source = Source(pop);
  source.Play();
  if (loopback_) {
    // Six frames' worth is 0.1 s of sound, rendered without running a world frame.
    loopback_->Render(kFrameSamples * 6, scratch_);
    EXPECT_GT(testing::Rms(scratch_), 0.01) << "heard from the device's copy";
  }
  EXPECT_FALSE(pop.decoded()) << "the device holds the sound, or needs none: the clip lets go";
  Advance(pop.length() + 0.1);
  EXPECT_FALSE(source.isPlaying());
}

TEST_P(Playback, MusicStreamsPastItsQueueAndLoopsWithoutBeingHeldWhole) {
  ClipLibrary library;
  Trace trace;
  Log log(trace);
  library.LoadFolder(ClipLibrary::DefaultFolder(), log);
  const AudioClip* music = library.Find("background_music");
  ASSERT_NE(music, nullptr);
  ASSERT_TRUE(music->streamed());
  AudioSource& source = Source(*music);
  source.loop = true;
  source.Play();
  // Three seconds beyond the length put the stream into its second pass, so it must have wrapped
  // around.
  Advance(music->length() + 3);
  EXPECT_TRUE(source.isPlaying()) << "a looping stream reads its file again at the end";
  if (loopback_) {
    loopback_->Render(kFrameSamples * 6, scratch_);
    EXPECT_GT(testing::Rms(scratch_), 0.01) << "still heard after its first pass";
  }
  EXPECT_FALSE(music->decoded());
  source.loop = false;
  // The rest of the current pass is shorter than the whole clip, so this wait outlasts it.
  Advance(music->length() + 3);
  EXPECT_FALSE(source.isPlaying()) << "without the loop the stream ends";
}

TEST_P(Playback, StopEndsAtOnce) {
  AudioSource& source = Source(half_);
  source.Play();
  Advance(0.1);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(audio_->playingCount(), 0u);
}

TEST_P(Playback, LoopPlaysPastTheClipUntilItStopsLooping) {
  AudioSource& source = Source(half_);
  source.loop = true;
  source.Play();
  // 1.6 s is three full rounds of 0.5 s and 0.1 s of the fourth. Once the loop is off, 0.4 s
  // remain, which the 0.6 s below outlasts.
  Advance(1.6);
  EXPECT_TRUE(source.isPlaying());
  // Switched off mid-play, the loop finishes the round it is in.
  source.loop = false;
  Advance(0.6);
  EXPECT_FALSE(source.isPlaying());
}

TEST_P(Playback, HigherPitchEndsSooner) {
  AudioSource& source = Source(half_);
  source.pitch = 2;
  source.Play();
  // At double pitch the 0.5 s clip lasts 0.25 s, so it still plays at 0.2 s and is over at 0.3 s.
  Advance(0.2);
  EXPECT_TRUE(source.isPlaying());
  Advance(0.1);
  EXPECT_FALSE(source.isPlaying());
}

TEST_P(Playback, PlayAgainStartsFromTheBeginning) {
  AudioSource& source = Source(half_);
  source.Play();
  Advance(0.3);
  source.Play();
  // 0.6 s have now passed since the first Play, more than the clip lasts, so only a restart
  // explains that it still plays. The count of one shows that the second Play replaced the first
  // sound and did not add another.
  Advance(0.3);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(audio_->playingCount(), 1u);
}

TEST_P(Playback, RunsOnRealTimeWhileTheGameIsFrozen) {
  // A time scale of zero stops game time, while the frames still bring real time forward.
  world_.time().SetTimeScale(0);
  AudioSource& source = Source(half_);
  source.Play();
  Advance(0.6);
  EXPECT_FALSE(source.isPlaying());
}

TEST_P(Playback, PauseHoldsSoundsWhereTheyAre) {
  AudioSource& source = Source(half_);
  source.Play();
  Advance(0.2);
  // The first source has played 0.2 s of its 0.5 s here. The second that follows would finish both
  // sounds if either moved on during the pause.
  audio_->SetPaused(true);
  AudioSource& waiting = Source(half_);
  waiting.Play();
  Advance(1.0);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_TRUE(waiting.isPlaying());
  audio_->SetPaused(false);
  Advance(0.2);
  EXPECT_TRUE(source.isPlaying());
  // Since the start the first source has now played 0.6 s and is over, while the one started
  // during the pause has played only 0.4 s.
  Advance(0.2);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(waiting.isPlaying()) << "a sound started while paused starts on resume";
}

TEST_P(Playback, OneShotObjectIsRemovedWhenItsClipEnds) {
  audio_->PlayClipAtPoint(half_, {1, 2, 3}, 0.5f);
  // The object is made by PlayClipAtPoint itself, so the test can reach it only by its name.
  GameObject* shot = world_.FindObject("One shot audio");
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->transform().position(), Vec3(1, 2, 3));
  Advance(0.4);
  EXPECT_NE(world_.FindObject("One shot audio"), nullptr);
  Advance(0.2);
  EXPECT_EQ(world_.FindObject("One shot audio"), nullptr);
}

TEST_P(Playback, DestroyedSourceFallsSilent) {
  AudioSource& source = Source(half_);
  source.loop = true;
  source.Play();
  // The loop would never end by itself, so silence can only come from the destruction. Afterwards
  // the source is not touched again; the check asks audio_ instead.
  world_.Destroy(source.gameObject());
  Advance(0.1);
  EXPECT_EQ(audio_->playingCount(), 0u);
}

TEST_P(Playback, SwitchedOffSourceStopsAndWillNotPlay) {
  std::vector<std::string> log;
  world_.log().CaptureTo([&](const std::string& line) { log.push_back(line); });
  AudioSource& source = Source(half_);
  source.Play();
  source.gameObject().SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  // Only the Play on the inactive object warns; the first Play and the switching off log nothing.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "warning: The audio source on Speaker is switched off and cannot play.");
}

TEST_P(Playback, PlayOnAwakeStartsWhenSwitchedOn) {
  // Inside the batch the clip and playOnAwake can be set before the source is switched on at its
  // end. The sound then starts without a call to Play and without a frame.
  world_.BeginCreationBatch();
  AudioSource& source = Source(half_);
  source.playOnAwake = true;
  world_.EndCreationBatch();
  EXPECT_TRUE(source.isPlaying());
}

TEST_P(Playback, LoopingMusicKeepsItsVoiceWhenOneShotsCrowdIn) {
  AudioSource& music = Source(half_);
  music.loop = true;
  music.Play();
  // Twice as many one-shots as the OpenAL backend has voices, so they cannot all have one, and the
  // loop must not be the sound that gives way.
  for (int i = 0; i < 2 * OpenAlBackend::kVoices; ++i) audio_->PlayClipAtPoint(half_, {}, 1);
  Advance(0.1);
  EXPECT_TRUE(music.isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Backends, Playback,
                         ::testing::Values(BackendKind::Loopback, BackendKind::Silent), Name);

}  // namespace
}  // namespace sr
