/*
 * Runs level scenes through SoundManager and reads back what its sources, the audio system and the
 * settings store hold. The looping music sits on one source and the win or lose music on a second,
 * while one-shots get sources of their own. StartLevel loads the scene through the builder
 * registered by the fixture, which replaces the manager but keeps the store and the clips. Tests
 * therefore take the manager anew after each load. The "Sound" setting is either put in the store
 * directly, which the manager is not told about, or changed through SetSound or the sound button.
 */
#include "game/audio/sound_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/audio/sound_button_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/testing/case_name.h"
#include "platform/testing/test_world.h"
#include "platform/ui/image.h"

namespace sr {
namespace {

// One channel of seconds * rate equal samples: 0.5 seconds at 8000 gives 4000 samples. The lengths
// matter, because tests step past the end of a clip to see whether it loops.
std::unique_ptr<AudioClip> Clip(const char* name, double seconds) {
  const int rate = 8000;
  return std::make_unique<AudioClip>(
      name, std::vector<std::int16_t>(static_cast<std::size_t>(seconds * rate), 1000), 1, rate);
}

// A level scene with its sound manager, both sources and every clip, loaded again for each
// attempt; the settings store outlives the reloads, as it outlives runs.
class SoundManagerTest : public ::testing::Test {
 protected:
  SoundManagerTest() {
    // The builder captures the fixture and runs at each load, so it finds the clips already made,
    // though they are declared further down.
    tw->scenes().SetBuildList({[this](World& world) { BuildLevelScene(world); }});
  }

  void BuildLevelScene(World& world) {
    GameObject& object = world.CreateObject("SoundManager");
    SoundManager& sound = object.AddComponent<SoundManager>();
    GameObject& effects = world.CreateObject("Effects", &object.transform());
    GameObject& music = world.CreateObject("Music", &object.transform());
    sound.audioSource = effects.AddComponent<AudioSource>();
    sound.background = music.AddComponent<AudioSource>();
    sound.backgroundMusic = backgroundMusic.get();
    sound.win = win.get();
    sound.winMusic = winMusic.get();
    sound.loseMusic = loseMusic.get();
    sound.pop = pop.get();
    // Five fields share one clip, so the tests tell these one-shots apart by volume and position,
    // not by clip.
    sound.kill = pop.get();
    sound.run = pop.get();
    sound.capture = pop.get();
    sound.captureFail = pop.get();
    GameObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    // Away from the origin, so that a sound placed at the camera cannot be mistaken for one left
    // at the default position.
    camera.transform().SetPosition({0, 8, -10});
    camera.AddComponent<Camera>();
  }

  // Loads the level scene and runs its first frame.
  SoundManager& StartLevel() {
    tw->LoadSceneNow(0);
    // The load builds the scene but runs no frame. Without this step the manager would not have
    // taken the camera's position yet.
    tw.Step();
    return *SoundManager::Instance;
  }

  // Looks the manager up at each call, so after a reload it gives the new scene's source.
  AudioSource& Music() { return *SoundManager::Instance->background; }
  AudioSource& Effects() { return *SoundManager::Instance->audioSource; }

  // The clips are declared ahead of tw and so destroyed after it: the manager and its sources hold
  // plain pointers to them.
  std::unique_ptr<AudioClip> backgroundMusic = Clip("background_music", 4);
  std::unique_ptr<AudioClip> win = Clip("win", 0.5);
  std::unique_ptr<AudioClip> winMusic = Clip("win_music", 2);
  std::unique_ptr<AudioClip> loseMusic = Clip("lose_music", 2);
  std::unique_ptr<AudioClip> pop = Clip("pop", 0.1);
  TestWorld tw;
};

TEST_F(SoundManagerTest, FreshInstallLoopsTheMusicQuietlyFromTheFirstFrame) {
  StartLevel();
  EXPECT_TRUE(SoundManager::Instance->IsSoundOn());
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_EQ(Music().clip, backgroundMusic.get());
  EXPECT_TRUE(Music().loop);
  EXPECT_FLOAT_EQ(Music().volume, 0.1f);
  tw.StepSeconds(5);  // longer than the clip
  EXPECT_TRUE(Music().isPlaying());
}

TEST_F(SoundManagerTest, WinMusicStopsTheMusicAndPlaysOnceOnTheEffectsSource) {
  SoundManager& sound = StartLevel();
  sound.PlayWinMusic();
  EXPECT_FALSE(Music().isPlaying());
  EXPECT_TRUE(Effects().isPlaying());
  EXPECT_EQ(Effects().clip, winMusic.get());
  EXPECT_FALSE(Effects().loop);
  EXPECT_FLOAT_EQ(Effects().volume, 0.35f);
  EXPECT_FLOAT_EQ(Effects().pitch, 1.0f);
  // Half a second past the end of the two-second clip. With loop off the source falls silent by
  // itself.
  tw.StepSeconds(2.5);
  EXPECT_FALSE(Effects().isPlaying());
}

TEST_F(SoundManagerTest, AClipOnTheEffectsSourceIsNeverCutByAnother) {
  SoundManager& sound = StartLevel();
  sound.PlayWinMusic();
  // Called while the win music still plays, so the later request is dropped and the earlier clip
  // stays.
  sound.PlayLoseMusic();
  EXPECT_EQ(Effects().clip, winMusic.get());
}

// Every value but exactly 1 means off, and off gates every way of starting a sound.
class SoundOffTest : public SoundManagerTest, public ::testing::WithParamInterface<int> {};

TEST_P(SoundOffTest, NothingStartsAndTheFirstToggleWritesOn) {
  // Stored before the level loads, so the music must not start at all, rather than start and be
  // stopped.
  tw.store().SetInt("Sound", GetParam());
  SoundManager& sound = StartLevel();
  EXPECT_FALSE(sound.IsSoundOn());
  EXPECT_FALSE(Music().isPlaying());
  sound.PlayLoseMusic();
  sound.Win();
  sound.Pop();
  sound.Capture();
  sound.CaptureFail();
  sound.Kill();
  sound.ContinueAllSounds();
  EXPECT_EQ(tw.audio().playingCount(), 0u);
  // The count above sees only what plays at this moment. The trace would also show a sound that
  // had started and ended, so no entry but a stop is accepted.
  for (const std::string& line : tw.TraceOf("sound"))
    EXPECT_NE(line.find("\"op\":\"stop\""), std::string::npos) << line;

  GameObject& button = tw->CreateObject("Sound Button");
  button.AddComponent<SoundButtonController>().ToggleSound();
  // From 2 or -1 the button goes to 1 as it does from 0: anything that counts as off is switched
  // on.
  EXPECT_EQ(tw.store().GetInt("Sound"), 1);
  EXPECT_TRUE(sound.IsSoundOn());
}

// GoogleTest allows only letters, digits and underscores in case names, so the sign of -1 cannot
// go in as it is; CaseName builds the name.
INSTANTIATE_TEST_SUITE_P(StoredValues, SoundOffTest, ::testing::Values(0, 2, -1),
                         [](const auto& info) { return CaseName("stored", info.param); });

// A value the game never writes is someone else's doing: sound stays off, and the log says so
// once however many sounds and levels it gates.
struct Foreign {
  const char* name;
  std::function<void(SettingsStore&)> write;
};

void PrintTo(const Foreign& f, std::ostream* out) {
  *out << f.name;
}

class SoundForeignValue : public SoundManagerTest, public ::testing::WithParamInterface<Foreign> {};

TEST_P(SoundForeignValue, CountsAsOffAndIsSaidOnce) {
  GetParam().write(tw.store());
  tw.ClearCaptures();
  // Two loads with several gated sounds each read the setting many times, yet one warning is
  // allowed for all of them.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SoundManager& sound = StartLevel();
    sound.Win();
    sound.Pop();
    sound.PlayLoseMusic();
    EXPECT_FALSE(Music().isPlaying());
  }
  EXPECT_EQ(tw.audio().playingCount(), 0u);
  std::vector<std::string> said;
  // Keeps only lines that name the setting, so that other log lines do not spoil the count.
  for (const std::string& line : tw.logLines())
    if (line.find("\"Sound\"") != std::string::npos) said.push_back(line);
  ASSERT_EQ(said.size(), 1u) << ::testing::PrintToString(tw.logLines());
  EXPECT_EQ(said[0].rfind("warning: ", 0), 0u) << said[0];
}

// The cases reach the store through its int, text and float setters. The NaN equals no number, not
// even itself, so it can never pass as 1.
INSTANTIATE_TEST_SUITE_P(
    Stored, SoundForeignValue,
    ::testing::Values(Foreign{"Two", [](SettingsStore& s) { s.SetInt("Sound", 2); }},
                      Foreign{"MinusOne", [](SettingsStore& s) { s.SetInt("Sound", -1); }},
                      Foreign{"TextOn", [](SettingsStore& s) { s.SetString("Sound", "on"); }},
                      Foreign{"NoValue", [](SettingsStore& s) { s.SetFloat("Sound", NAN); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundManagerTest, SwitchedOffStaysOffAcrossLevelLoads) {
  StartLevel().SetSound(false);
  EXPECT_EQ(tw.store().GetInt("Sound"), 0);
  EXPECT_FALSE(Music().isPlaying());
  // The first manager went with its scene, so the choice can only have come back through the
  // store.
  SoundManager& reloaded = StartLevel();
  EXPECT_FALSE(reloaded.IsSoundOn());
  EXPECT_FALSE(Music().isPlaying());
  reloaded.SetSound(true);
  SoundManager& again = StartLevel();
  EXPECT_TRUE(again.IsSoundOn());
  EXPECT_TRUE(Music().isPlaying());
}

TEST_F(SoundManagerTest, OffAndOnDuringTheLevelBringsTheMusicBack) {
  SoundManager& sound = StartLevel();
  sound.SetSound(false);
  EXPECT_FALSE(Music().isPlaying());
  tw.Step(30);
  sound.SetSound(true);
  // lastClip remembers what the effects source held when sound went off, not the music loop. No
  // end music was played here, so it is null, and the loop has to come back by its own way.
  EXPECT_EQ(sound.lastClip, nullptr);
  EXPECT_TRUE(Music().isPlaying());
  EXPECT_EQ(Music().clip, backgroundMusic.get());
  EXPECT_TRUE(Music().loop);
  EXPECT_FLOAT_EQ(Music().volume, 0.1f);
  EXPECT_FALSE(Effects().isPlaying());
  // Switched on again while on: the loop goes on where it was, it does not start over.
  tw.Step(30);
  const std::size_t plays = tw.TraceOf("sound").size();
  sound.SetSound(true);
  // A restart would add a line to the sound trace, so an unchanged count shows that the running
  // loop was left alone.
  EXPECT_EQ(tw.TraceOf("sound").size(), plays);
}

TEST_F(SoundManagerTest, ALevelBegunInSilenceGetsItsMusicWhenSoundGoesOn) {
  tw.store().SetInt("Sound", 0);
  SoundManager& sound = StartLevel();
  EXPECT_FALSE(Music().isPlaying());
  // The music source has never played in this level, so there is nothing to resume: SetSound has
  // to start the loop afresh.
  sound.SetSound(true);
  EXPECT_TRUE(Music().isPlaying());
}

// Once the level has ended its loop stays over: sound switched on then brings back only
// what the end left on the effects source.
class MusicAfterTheEndTest : public SoundManagerTest,
                             public ::testing::WithParamInterface<bool> {};

TEST_P(MusicAfterTheEndTest, SoundOnAfterTheEndBringsNoLoopBack) {
  const bool won = GetParam();
  SoundManager& sound = StartLevel();
  // Off before the end comes, so the end music is not played and the effects source has nothing to
  // bring back. The end must still be remembered, or SetSound(true) would start the loop again.
  sound.SetSound(false);
  if (won) sound.PlayWinMusic();
  else sound.PlayLoseMusic();
  sound.SetSound(true);
  EXPECT_FALSE(Music().isPlaying());
  EXPECT_FALSE(Effects().isPlaying());
}

INSTANTIATE_TEST_SUITE_P(BothEnds, MusicAfterTheEndTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Won" : "Lost"; });

TEST_F(SoundManagerTest, OffAndOnAfterTheWinMusicLoopsItAgain) {
  SoundManager& sound = StartLevel();
  sound.PlayWinMusic();
  tw.StepSeconds(2.5);  // the win music has ended; the source still holds it
  sound.SetSound(false);
  // A clip that has run out stays on its source, so switching off still records it although
  // nothing was sounding.
  EXPECT_EQ(sound.lastClip, winMusic.get());
  sound.SetSound(true);
  EXPECT_TRUE(Effects().isPlaying());
  EXPECT_EQ(Effects().clip, winMusic.get());
  // The first time the win music played once with loop off; brought back by SetSound it loops.
  EXPECT_TRUE(Effects().loop);
  EXPECT_FLOAT_EQ(Effects().volume, 0.35f);
  EXPECT_FALSE(Music().isPlaying());
  // The resumed clip keeps the effects source: the lose music is skipped.
  sound.PlayLoseMusic();
  EXPECT_EQ(Effects().clip, winMusic.get());
}

TEST_F(SoundManagerTest, LevelEndWhileOffStopsTheMusicAndPlaysNothing) {
  SoundManager& sound = StartLevel();
  // Bypasses SetSound, so nothing has stopped the loop when the level ends. PlayWinMusic has to
  // stop it even though the setting keeps it from playing its own clip.
  tw.store().SetInt("Sound", 0);  // written elsewhere while the music plays
  sound.PlayWinMusic();
  EXPECT_FALSE(Music().isPlaying());
  EXPECT_FALSE(Effects().isPlaying());
}

TEST_F(SoundManagerTest, OneShotsPlayAtTheCameraAndOverlap) {
  // Loaded without StartLevel on purpose: no frame has run, so the manager does not know the
  // camera's position yet.
  tw->LoadSceneNow(0);
  SoundManager& sound = *SoundManager::Instance;
  sound.Pop();  // before the first frame tick: at the origin
  std::vector<AudioSource*> sources;
  tw.audio().FindAllSources(sources);
  // The scene's two sources and one made for the pop, which comes last in the list.
  ASSERT_EQ(sources.size(), 3u);
  EXPECT_EQ(sources.back()->transform().position(), Vec3(0, 0, 0));
  EXPECT_FLOAT_EQ(sources.back()->volume, 0.1f);
  tw.Step();
  EXPECT_EQ(sound.camPos, Vec3(0, 8, -10));
  sound.Win();
  sound.Kill();
  tw.audio().FindAllSources(sources);
  // FindAllSources refills the vector rather than adding to it. The 0.1 second pop is still there
  // one frame later, so the five are the scene's two, the pop, then the win at index 3 and the
  // kill at index 4.
  ASSERT_EQ(sources.size(), 5u);
  EXPECT_EQ(sources[3]->transform().position(), Vec3(0, 8, -10));
  EXPECT_FLOAT_EQ(sources[3]->volume, 1.0f);
  EXPECT_FLOAT_EQ(sources[4]->volume, 0.05f);
}

TEST_F(SoundManagerTest, StopAllSoundsStopsEverySourceOfTheScene) {
  SoundManager& sound = StartLevel();
  sound.PlayWinMusic();
  // Leaves sound on the manager's effects source and on a one-shot's own source, so stopping only
  // the manager's two sources would not pass.
  sound.Capture();
  sound.StopAllSounds();
  std::vector<AudioSource*> sources;
  tw.audio().FindAllSources(sources);
  for (AudioSource* source : sources)
    EXPECT_FALSE(source->isPlaying()) << source->gameObject().name();
}

TEST_F(SoundManagerTest, AReloadRegistersTheNewManagerAndASecondOneDoesNot) {
  SoundManager& first = StartLevel();
  // Added while the first manager is registered: the newcomer neither takes over Instance nor is
  // destroyed for being second.
  SoundManager& second = tw->CreateObject("Second").AddComponent<SoundManager>();
  EXPECT_EQ(SoundManager::Instance.get(), &first);
  EXPECT_FALSE(second.gameObject().destroyed());
  SoundManager& reloaded = StartLevel();
  EXPECT_NE(&reloaded, &first);
  EXPECT_EQ(SoundManager::Instance.get(), &reloaded);
}

TEST_F(SoundManagerTest, SoundButtonKeepsTheSceneImagesUntilPressed) {
  tw.store().SetInt("Sound", 0);
  StartLevel();
  GameObject& button = tw->CreateObject("Sound Button");
  auto& toggle = button.AddComponent<SoundButtonController>();
  GameObject& onImage = tw->CreateObject("On", &button.transform());
  GameObject& offImage = tw->CreateObject("Off", &button.transform());
  toggle.soundOnImage = onImage.AddComponent<Image>();
  toggle.soundOffImage = offImage.AddComponent<Image>();
  // The pictures now say on while the store says 0. Frames alone must not bring them into line.
  offImage.SetActive(false);
  tw.Step(3);
  EXPECT_TRUE(onImage.activeSelf());
  EXPECT_FALSE(offImage.activeSelf());

  toggle.ToggleSound();
  EXPECT_TRUE(onImage.activeSelf());
  EXPECT_FALSE(offImage.activeSelf());
  // The first press left the pictures as the scene had them, so only this second press shows that
  // the button really switches them.
  toggle.ToggleSound();
  EXPECT_EQ(tw.store().GetInt("Sound"), 0);
  EXPECT_FALSE(onImage.activeSelf());
  EXPECT_TRUE(offImage.activeSelf());
}

}  // namespace
}  // namespace sr
