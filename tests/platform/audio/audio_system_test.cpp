/*
 * Checks the bookkeeping around sounds without measuring any output: which Audio a World hands out
 * as its service, which play and stop requests reach the trace, which sources a search finds, and
 * which backend results when a device opens or fails to open. The fixture joins one World to an
 * Audio on a SilentBackend and gathers the sound events of the trace, so a test acts on sources
 * and then reads those lines. The device cases build their own World in a child process and report
 * back through its exit code.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/openal_backend.h"
#include "platform/audio/silent_backend.h"
#include "tests/platform/audio/audio_test_support.h"

namespace sr {
namespace {

class AudioSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only sound events are kept, so other trace lines, such as those of object creation, cannot
    // upset the counts the tests assert.
    world_.trace().CaptureTo([this](const std::string& line) {
      if (line.find("\"event\":\"sound\"") != std::string::npos) sounds_.push_back(line);
    });
  }
  AudioSource& Source(const AudioClip& clip, std::string name = "Speaker") {
    AudioSource& source = world_.CreateObject(std::move(name)).AddComponent<AudioSource>();
    source.clip = &clip;
    return source;
  }

  World world_;
  // Built from world_, so it must be declared after it: members are initialised in declaration
  // order.
  Audio audio_{world_, std::make_unique<SilentBackend>(world_.time())};
  std::vector<std::string> sounds_;
  const AudioClip tone_ = testing::Tone("tone", 0.5);
};

TEST_F(AudioSystem, IsTheWorldsAudioServiceWhileItLives) {
  EXPECT_EQ(world_.Service<Audio>(), &audio_);
  {
    World other;
    {
      // The inner scope ends temporary before other, so the world can still be asked for its
      // service once the audio system is gone.
      Audio temporary(other, std::make_unique<SilentBackend>(other.time()));
      EXPECT_EQ(other.Service<Audio>(), &temporary);
    }
    EXPECT_EQ(other.Service<Audio>(), nullptr);
  }
}

TEST_F(AudioSystem, EveryPlayAndStopIsTraced) {
  AudioSource& source = Source(tone_);
  source.volume = 0.35f;
  source.Play();
  // A one-shot is traced as play_at rather than play, and adds a single line even though it brings
  // a source of its own.
  audio_.PlayClipAtPoint(tone_, {0, 0, 0}, 0.1f);
  source.Stop();
  ASSERT_EQ(sounds_.size(), 3u);
  EXPECT_NE(sounds_[0].find(R"("op":"play","clip":"tone","volume":0.35)"),
            std::string::npos)
      << sounds_[0];
  EXPECT_NE(sounds_[1].find(R"("op":"play_at","clip":"tone","volume":0.1)"),
            std::string::npos)
      << sounds_[1];
  EXPECT_NE(sounds_[2].find(R"("op":"stop","clip":"tone")"), std::string::npos) << sounds_[2];
}

TEST_F(AudioSystem, MutedSoundsAreStillTraced) {
  audio_.SetMuted(true);
  Source(tone_).Play();
  EXPECT_EQ(sounds_.size(), 1u);
}

TEST_F(AudioSystem, PlayWithoutAClipDoesNothing) {
  AudioSource& source = Source(tone_);
  source.clip = nullptr;
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(sounds_.empty());
}

TEST_F(AudioSystem, FindsEverySourceOfTheSceneSwitchedOffOrNot) {
  AudioSource& music = Source(tone_, "Music");
  AudioSource& effects = Source(tone_, "Effects");
  effects.gameObject().SetActive(false);
  GameObject& parent = world_.CreateObject("Holder");
  AudioSource& child =
      world_.CreateObject("Child", &parent.transform()).AddComponent<AudioSource>();
  audio_.PlayClipAtPoint(tone_, {0, 0, 0}, 1);

  // The leftover null must be gone afterwards: the search replaces the vector's contents, giving 4
  // entries here and not 5.
  std::vector<AudioSource*> found = {nullptr};
  audio_.FindAllSources(found);
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[0], &music);
  EXPECT_EQ(found[1], &effects);
  EXPECT_EQ(found[2], &child);
  EXPECT_EQ(found[3]->gameObject().name(), "One shot audio");
}

TEST_F(AudioSystem, SourcesOfAGoneAudioSystemAreNotPlaying) {
  World world;
  AudioSource* source = nullptr;
  {
    Audio audio(world, std::make_unique<SilentBackend>(world.time()));
    source = &world.CreateObject("Speaker").AddComponent<AudioSource>();
    source->clip = &tone_;
    // Looping rules out that the clip simply ran out, so a false isPlaying() below must come from
    // losing the audio system.
    source->loop = true;
    source->Play();
    EXPECT_TRUE(source->isPlaying());
  }
  Audio replacement(world, std::make_unique<SilentBackend>(world.time()));
  AudioSource& other = world.CreateObject("Other").AddComponent<AudioSource>();
  other.clip = &tone_;
  other.Play();
  EXPECT_FALSE(source->isPlaying()) << "its old voice number now belongs to another sound";
}

// Opening the sound card, in a fresh process each so OpenAL reads the driver choice anew.
struct DeviceCase {
  const char* what;
  const char* drivers;  // ALSOFT_DRIVERS
  bool opensDevice;
};
std::ostream& operator<<(std::ostream& os, const DeviceCase& c) {
  return os << c.what;
}

class AudioDevice : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(AudioDevice, OpensTheCardOrPlaysSilentlyAfterOneWarning) {
  // The threadsafe style starts the test program anew for the child instead of just forking, so
  // the variable set below is in place before OpenAL looks at it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const DeviceCase& c = GetParam();
  EXPECT_EXIT(
      {
        setenv("ALSOFT_DRIVERS", c.drivers, 1);
        World world;
        int warnings = 0;
        world.log().CaptureTo([&](const std::string& line) {
          // The comparison adds 1 for an exact match and 0 otherwise, so other log lines are not
          // counted.
          warnings += line ==
                      "warning: No sound device could be opened, so the game plays "
                      "without sound.";
        });
        auto backend = Audio::OpenDevice(world);
        const bool card = dynamic_cast<OpenAlBackend*>(backend.get()) != nullptr;
        const bool silent = dynamic_cast<SilentBackend*>(backend.get()) != nullptr;
        const bool ok = c.opensDevice ? card && warnings == 0 : silent && warnings == 1;
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Drivers, AudioDevice,
                         ::testing::Values(DeviceCase{"NullDriver", "null", true},
                                           DeviceCase{"NoDriver", "no-such-driver", false}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace sr
