/*
 * Drives the level's whole interface through a real UiSystem: scenes are loaded, pixels are
 * tapped, and the tests read which panels are active, what is stored and what was traced.
 * LevelUiTest holds the shared set-up; a test writes stored values or tuning first, then calls
 * Start, and usually Play, before acting. Timed checks restart the stopwatch at the event and look
 * just before and at the expected moment. A reload replaces the scene's objects, so managers and
 * elements are looked up afresh through Level, Ui and Find rather than kept.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "content/ui/level_canvas.h"
#include "game/audio/sound_manager.h"
#include "game/flow/level_manager.h"
#include "game/flow/settings.h"
#include "game/flow/wardrobe.h"
#include "game/level/spawner.h"
#include "game/ui/ui_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/store/settings_store.h"
#include "platform/testing/case_name.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/testing/shared_ui_assets.h"
#include "platform/ui/ui_assets.h"
#include "platform/ui/ui_system.h"
#include "ui_test_support.h"

namespace sr {
namespace {

// A run of the game as far as the interface needs it: a start-up scene (index 0) and the level
// scene (index 1) with Settings, the main camera, the level manager and the level's canvas,
// with the real UI system routing the pointer.
class LevelUiTest : public ::testing::Test {
 protected:
  // The build list only records how to make each scene; nothing is built until Start. Level
  // building goes through the virtual BuildLevel at load time, when the derived fixture is
  // complete, so an override is honoured.
  LevelUiTest() {
    tuning.shouldUseLoader = true;
    tw->scenes().SetBuildList({[](World&) {}, [this](World& world) { BuildLevel(world); }});
  }

  // Runs on each load of scene 1, including the reloads after Continue and Retry, so canvas always
  // describes the newest scene. The confetti object is made with the canvas but handed to the
  // level manager, which has to know it to switch it on.
  virtual void BuildLevel(World& world) {
    world.CreateObject("Settings").AddComponent<Settings>()._settings = &tuning;
    GameObject& camera = world.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.AddComponent<Camera>();
    auto& level = world.CreateObject("LevelManager").AddComponent<LevelManager>();
    canvas = BuildLevelCanvas(world, nullptr, &camera.transform());
    level.confettiShower = Ref<GameObject>(canvas.confettiShower);
  }

  // Kept out of the constructor so that a test can first fill the store, change tuning or resize
  // the screen and have the first frame see it.
  void Start() {
    tw->LoadSceneNow(1);
    tw.Step();
  }

  LevelManager& Level() { return LevelManager::Instance(); }
  UIManager& Ui() { return UIManager::Instance(); }
  // Inactive objects are found too, which is what lets the tests ask about closed panels.
  GameObject& Find(const char* name) {
    GameObject* found = tw->FindObject(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  // Reads the state through all parents, so an element under a closed panel counts as not active
  // even if its own switch is on.
  bool Active(const char* name) { return Find(name).activeInHierarchy(); }
  Vec2 CentreOf(const char* name) {
    return Find(name).GetComponent<UiRect>()->screenRect().center();
  }
  int StoredLevel() { return tw.store().GetInt("levelCount"); }
  // Counts every load traced so far, Start's included, so tests compare it with a count taken
  // earlier.
  std::size_t Loads() { return tw.TraceOf("scene_load").size(); }

  // Plays the level from Intro, skipping the title panel.
  void Play() {
    if (GameObject* title = tw->FindObject("MainMenuPanel")) title->SetActive(false);
    Level().state = LevelState::Playing;
  }

  // The fonts and pictures: the canvas is drawn as the window would draw it.
  UiAssets* assets = testing::SharedUiAssets();

  // Declared before tw because the scene's Settings keeps a pointer to it: members are destroyed
  // in reverse order, so the tuning outlives the world.
  GameSettings tuning;
  LevelCanvas canvas;  // of the level scene built last
  TestWorld tw;
  // Built from tw's world, so it has to follow tw in this list. It spans scene loads, as it
  // belongs to the world and not to a scene.
  UiSystem ui{tw.world(), assets};
  testing::Stopwatch clock{tw};
};

struct Ending {
  const char* name;
  std::function<void(LevelManager&)> end;
  const char* panel;
  const char* otherPanel;
  double delay;  // seconds from the event to the panel
  bool confetti;
};

void PrintTo(const Ending& e, std::ostream* out) {
  *out << e.name;
}

class EndingTest : public LevelUiTest, public ::testing::WithParamInterface<Ending> {};

// A win is checked at about 2.77 s, two frames early, when nothing may show, and again at 2.8 s,
// when the panel must be up. For a loss the same pair falls at about 1.17 s and 1.2 s.
TEST_P(EndingTest, ThePanelComesAfterItsDelay) {
  const Ending& e = GetParam();
  Start();
  Play();
  e.end(Level());
  clock.Start();
  clock.RunTo(e.delay - 2 / 60.0);
  EXPECT_FALSE(Active(e.panel));
  EXPECT_FALSE(Active("ConfettiShower"));
  clock.RunTo(e.delay);
  EXPECT_TRUE(Active(e.panel));
  EXPECT_EQ(Active("ConfettiShower"), e.confetti);
  EXPECT_FALSE(Active(e.otherPanel));
  clock.RunTo(e.delay + 0.5);
  std::vector<ParticleSystem*> bursts;
  // The flag includes inactive objects. After a loss the shower is switched off, and without it
  // the list would be empty and the assertion below would stop the test.
  Find("ConfettiShower").GetComponentsInChildren(bursts, true);
  ASSERT_FALSE(bursts.empty());
  // Half a second after the panel, every burst must have live particles after a win and none after
  // a loss.
  for (ParticleSystem* burst : bursts) EXPECT_EQ(burst->particleCount() > 0, e.confetti);
}

const Ending kEndings[] = {
    {"Win", [](LevelManager& l) { l.EnterLevelEnd(); }, "LevelCompletePanel", "LevelFailedPanel",
     2.8, true},
    {"Loss", [](LevelManager& l) { l.LoseGame(); }, "LevelFailedPanel", "LevelCompletePanel", 1.2,
     false},
};

INSTANTIATE_TEST_SUITE_P(BothEndings, EndingTest, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

// EnterLevelEnd starts a 2.8 s wait and WinGame at 0.5 s starts another, which runs out at 3.3 s.
// The panel is already open by then and must not replay its entrance.
TEST_F(LevelUiTest, TheSecondGameWonSwitchesOnNothingNew) {
  Start();
  Play();
  Level().EnterLevelEnd();
  clock.Start();
  clock.RunTo(0.5);
  Level().WinGame();  // raised again from the level end
  EXPECT_EQ(tw.TraceOf("level_event").size(), 2u);
  clock.RunTo(2.8);
  EXPECT_TRUE(Active("LevelCompletePanel"));
  clock.RunTo(3.35);  // the second wait ended at 3.3 s
  auto* background =
      Find("LevelCompletePanel").transform().GetChild(0).gameObject().GetComponent<Image>();
  // Just after the second wait a restarted entrance would have the background faint and the ribbon
  // small again.
  EXPECT_FLOAT_EQ(background->color.a, 1) << "no second entrance";
  EXPECT_GT(testing::ScaleOf(*Find("Ribbon").GetComponent<UiRect>()), 0.5f);
}

TEST_F(LevelUiTest, TheWinPanelNamesTheLevelJustWon) {
  tw.store().SetInt("levelCount", 6);
  Start();
  Play();
  Level().EnterLevelEnd();
  clock.Start();
  clock.RunTo(2.8 + 1.5);
  // The caption is reached by its place among the panel's children, so the name is asserted first:
  // reordering the panel fails there with a clear cause.
  GameObject& caption = Find("LevelCompletePanel").transform().GetChild(2).gameObject();
  ASSERT_EQ(caption.name(), "Level");
  EXPECT_EQ(caption.GetComponentInChildren<Text>()->text, "Level 6");
}

struct Taps {
  const char* name;
  std::vector<bool> continues;  // true: continue, false: retry
  int storedAfter;              // from level 1
};

void PrintTo(const Taps& t, std::ostream* out) {
  *out << t.name;
}

class ContinueGuardTest : public LevelUiTest, public ::testing::WithParamInterface<Taps> {};

// All taps land before any time passes. The first sets isContinueButtonPressed, and the later ones
// must neither add a load nor change which action is carried out.
TEST_P(ContinueGuardTest, OnlyTheFirstTapSchedulesALoad) {
  Start();
  const std::size_t loadsBefore = Loads();
  for (bool next : GetParam().continues) {
    if (next)
      Ui().OnTapToContinue();
    else
      Ui().OnTapToRetry();
  }
  EXPECT_TRUE(Ui().isContinueButtonPressed);
  clock.Start();
  // At about 0.27 s the load has not happened and the stored level is still 1, so the level is
  // advanced with the load and not at the tap.
  clock.RunTo(0.3 - 2 / 60.0);
  EXPECT_EQ(Loads(), loadsBefore) << "the load waits 0.3 s";
  EXPECT_EQ(StoredLevel(), 1);
  // Two seconds leave ample room for a second load to show up if a later tap had scheduled one.
  clock.RunTo(2);
  EXPECT_EQ(Loads(), loadsBefore + 1);
  EXPECT_EQ(StoredLevel(), GetParam().storedAfter);
  EXPECT_EQ(tw->scenes().activeIndex(), 1) << "the active scene is loaded again";
  EXPECT_FALSE(Ui().isContinueButtonPressed) << "the new scene's guard starts false";
}

// The first tap alone decides the result: continue takes the stored level from 1 to 2, and retry
// leaves it at 1 whatever follows.
const Taps kTaps[] = {
    {"ContinueTwice", {true, true}, 2},
    {"ContinueThenRetry", {true, false}, 2},
    {"RetryThenContinue", {false, true}, 1},
    {"RetryThrice", {false, false, false}, 1},
};

INSTANTIATE_TEST_SUITE_P(TapOrders, ContinueGuardTest, ::testing::ValuesIn(kTaps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelUiTest, TappingContinueStoresTheNextLevelAndBuildsANewLayout) {
  Start();
  Play();
  Level().EnterLevelEnd();
  clock.Start();
  // The panel opens at 2.8 s and gets 1.5 s more for its entrance, so the button stands at its
  // final place when its centre is read.
  clock.RunTo(2.8 + 1.5);
  tw.Tap(CentreOf("ContinueButton"));
  // The 0.3 s load delay has passed by now, so the checks below read the new scene's managers.
  clock.RunTo(2.8 + 1.5 + 0.4);
  EXPECT_EQ(StoredLevel(), 2);
  EXPECT_EQ(Level().currentLevel, 2);
  EXPECT_FALSE(Settings::Instance().shouldLoadPreviousSetup);
  EXPECT_FALSE(Active("LevelCompletePanel"));
  EXPECT_EQ(Level().state(), LevelState::Intro);
}

// The mirror of the continue case: the stored level stays 1 and shouldLoadPreviousSetup is true,
// where continuing leaves it false.
TEST_F(LevelUiTest, TappingRetryReloadsTheSameLevelForAReplay) {
  Start();
  Play();
  Level().LoseGame();
  clock.Start();
  clock.RunTo(1.2 + 1.5);
  tw.Tap(CentreOf("RetryButton"));
  clock.RunTo(1.2 + 1.5 + 0.4);
  EXPECT_EQ(tw->scenes().activeIndex(), 1);
  EXPECT_EQ(StoredLevel(), 1);
  EXPECT_EQ(Level().currentLevel, 1);
  EXPECT_TRUE(Settings::Instance().shouldLoadPreviousSetup) << "the same layout is rebuilt";
  EXPECT_FALSE(Active("LevelFailedPanel"));
}

class TitlePanelTest : public LevelUiTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TitlePanelTest, ShowsOncePerRunWhenTheLoaderIsInUse) {
  // Has to be set before Start, since whether the title shows is settled as the scene starts.
  tuning.shouldUseLoader = GetParam();
  Start();
  EXPECT_EQ(Active("MainMenuPanel"), GetParam());
  EXPECT_EQ(Settings::Instance().didShowMainMenu, GetParam());
  // A loss and a retry, then a win and a continue: no more title.
  Play();
  // The loss panel is due at 1.2 s, so retrying at 1.3 s reloads at about 1.6 s, well before the
  // check at 2 s. The win below works the same way: 2.8 s, a tap at 2.9 s, a reload at about 3.2 s
  // and a check at 3.5 s.
  Level().LoseGame();
  clock.Start();
  clock.RunTo(1.3);
  Ui().OnTapToRetry();
  clock.RunTo(2);
  // Checked before Play, which would hide the title itself and make the check meaningless.
  EXPECT_FALSE(Active("MainMenuPanel"));
  Play();
  Level().EnterLevelEnd();
  clock.Start();
  clock.RunTo(2.9);
  Ui().OnTapToContinue();
  clock.RunTo(3.5);
  EXPECT_EQ(StoredLevel(), 2);
  EXPECT_FALSE(Active("MainMenuPanel"));
}

INSTANTIATE_TEST_SUITE_P(LoaderOnAndOff, TitlePanelTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "LoaderOn" : "LoaderOff"; });

TEST_F(LevelUiTest, ThePlayTapClosesTheTitleWithoutStartingTheLevel) {
  Start();
  clock.Start();
  clock.RunTo(2.5);    // the title is built
  // The title must swallow this tap; if it reached the gameplay screen beneath, the level would
  // start.
  tw.Tap({270, 700});  // on the title's background, not a control
  tw.Step();
  EXPECT_EQ(Level().state(), LevelState::Intro);
  tw.Tap(CentreOf("PlayButton"));
  tw.Step();
  EXPECT_EQ(Level().state(), LevelState::Intro) << "the tap was on Play, not the track";
  clock.Start();
  // Longer than the title's 2.2 s fade. The single haptic checked next also proves that the tap on
  // the background gave none.
  clock.RunTo(2.4);
  EXPECT_FALSE(Active("MainMenuPanel"));
  EXPECT_EQ(tw.hapticsPlayed(), std::vector<HapticPattern>{HapticPattern::MediumImpact});
  tw.Tap(CentreOf("GamePlayScreen"));
  tw.Step();
  EXPECT_EQ(Level().state(), LevelState::Playing) << "the next touch starts the level";
}

// The title fades for 2.2 s after Play while the track and its hint already show: a touch
// in that time is the player setting off.
TEST_F(LevelUiTest, ATouchWhileTheTitleFadesStartsTheLevel) {
  Start();
  clock.Start();
  clock.RunTo(2.5);
  tw.Tap(CentreOf("PlayButton"));
  tw.StepSeconds(0.3);
  // Guards the premise: if the title had already gone, the tap below would prove nothing about the
  // fade.
  ASSERT_TRUE(Active("MainMenuPanel")) << "still fading";
  tw.Tap(CentreOf("GamePlayScreen"));
  tw.Step();
  EXPECT_EQ(Level().state(), LevelState::Playing);
}

// Every press of a control clicks, while sound is on: the press that switches sound off
// still clicks, the one that switches it back on does not.
TEST_F(LevelUiTest, ControlsClickUnderTheSoundSetting) {
  Start();
  // SoundManager is given a bare pointer, so this local owns the clip and has to stay in scope
  // while controls are pressed.
  auto click = std::make_unique<AudioClip>("click", std::vector<std::int16_t>(400, 900), 1, 8000);
  tw->CreateObject("SoundManager").AddComponent<SoundManager>().click = click.get();
  Play();
  // Only trace lines naming the click clip are counted, so other sounds cannot disturb the totals.
  auto clicks = [this] {
    int n = 0;
    for (const std::string& line : tw.TraceOf("sound"))
      n += line.find("\"clip\":\"click\"") != std::string::npos;
    return n;
  };
  // The 0.3 s wait covers the 0.1 s delay with which the settings panel opens, so the next control
  // can be tapped.
  auto press = [this](const char* control) {
    tw.Tap(CentreOf(control));
    tw.StepSeconds(0.3);
  };
  press("HudSettingsButton");
  EXPECT_EQ(clicks(), 1);
  press("Sound");
  EXPECT_EQ(clicks(), 2);
  // Neither press is heard: sound is off for Vibration, and still off at the moment the Sound
  // switch is pressed to turn it back on. The count therefore stays at 2 until Done.
  press("Vibration");
  press("Sound");
  EXPECT_EQ(clicks(), 2);
  press("DoneButton");
  EXPECT_EQ(clicks(), 3);
}

TEST_F(LevelUiTest, TheSettingsControlOpensTheSettingsPanel) {
  Start();
  clock.Start();
  clock.RunTo(2.5);
  tw.Tap(CentreOf("SettingsButton"));
  clock.Start();
  // Two frames before the 0.1 s delay ends, the panel must still be closed.
  clock.RunTo(0.1 - 2 / 60.0);
  EXPECT_FALSE(Active("SettingsPanel"));
  clock.RunTo(0.1);
  EXPECT_TRUE(Active("SettingsPanel"));
  EXPECT_EQ(Level().state(), LevelState::Intro);
  EXPECT_FLOAT_EQ(tw->time().timeScale(), 1) << "nothing to hold before play";
}

TEST_F(LevelUiTest, DuringPlayTheGameplayGearOpensTheSameSettingsAndDoneClosesThem) {
  Start();
  Play();
  tw.Tap(CentreOf("HudSettingsButton"));
  tw.StepSeconds(0.15);
  EXPECT_TRUE(Active("SettingsPanel"));
  EXPECT_EQ(Level().state(), LevelState::Playing);
  EXPECT_FLOAT_EQ(tw->time().timeScale(), 0) << "the level holds still meanwhile";
  // A time scale reset from outside must be undone on the next frame, so the hold has to be
  // renewed while the panel is open and not just set when it opens.
  tw->time().SetTimeScale(1);  // the game shown again after a trip to the home screen
  tw.Step();
  EXPECT_FLOAT_EQ(tw->time().timeScale(), 0) << "still held under the open panel";
  tw.Tap(CentreOf("DoneButton"));
  tw.Step(2);
  EXPECT_FALSE(Active("SettingsPanel"));
  EXPECT_FLOAT_EQ(tw->time().timeScale(), 1);
}

TEST_F(LevelUiTest, TheGearDoesNotCountAsTheFirstTouch) {
  Start();
  // With the title out of the way the gear lies over the touch area that starts the level, so
  // Intro here means the gear kept the tap to itself.
  if (GameObject* title = tw->FindObject("MainMenuPanel")) title->SetActive(false);
  tw.Tap(CentreOf("HudSettingsButton"));
  tw.Step(2);
  EXPECT_EQ(Level().state(), LevelState::Intro);
}

TEST_F(LevelUiTest, ThePanelsTogglesSwitchVibrationAndMotionAndAreStored) {
  Start();
  Find("SettingsPanel").SetActive(true);
  tw.StepSeconds(0.5);
  tw.Tap(CentreOf("Vibration"));
  tw.Step(2);
  EXPECT_FALSE(tw.haptics().enabled());
  EXPECT_EQ(tw.store().GetInt("Haptic"), 0);
  tw.Tap(CentreOf("Reduced motion"));
  tw.Step(2);
  EXPECT_EQ(tw.store().GetInt("reducedMotion"), 1);
  tw.Tap(CentreOf("DoneButton"));
  // Time for the title to finish building after the panel closes, so that Play can be tapped.
  tw.StepSeconds(2.5);
  tw.Tap(CentreOf("PlayButton"));
  tw.StepSeconds(0.5);
  EXPECT_TRUE(tw.hapticsPlayed().empty()) << "Play squashes without its tap";
}

// The panel stays inactive throughout, so the stored choice must be applied by something that runs
// as the level starts.
TEST_F(LevelUiTest, AStoredVibrationOffAppliesBeforeThePanelIsEverOpened) {
  tw.store().SetInt("Haptic", 0);
  Start();
  EXPECT_FALSE(Active("SettingsPanel"));
  EXPECT_FALSE(tw.haptics().enabled());
}

TEST_F(LevelUiTest, TheSteeringSliderShowsAndStoresItsValue) {
  tw.store().SetFloat("dragSpeed", 1.5f);
  Start();
  Find("SettingsPanel").SetActive(true);
  tw.Step(2);
  auto* slider = Find("SteeringSlider").GetComponent<Slider>();
  EXPECT_FLOAT_EQ(slider->value(), 1.5f) << "the stored value when the panel opens";
  const Rect track = slider->gameObject().GetComponent<UiRect>()->screenRect();
  // One pixel inside the right end, so the tap still hits the track. The value is a hair under 2,
  // which explains the tolerance, and the label still rounds to 2.00.
  tw.Tap({track.max().x - 1, track.center().y});
  tw.Step(2);
  EXPECT_NEAR(tw.store().GetFloat("dragSpeed"), 2, 0.01f) << "the slider's far end";
  std::vector<Text*> texts;
  Find("SettingsPanel").GetComponentsInChildren(texts);
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](Text* t) { return t->text == "2.00"; }));
}

// The panel shows what the game does: a stored scale beyond the sliders steers at the tuned
// speed, so the slider shows 1.00 rather than its end.
TEST_F(LevelUiTest, AStoredSteeringBeyondTheSlidersShowsAsTheTunedSpeed) {
  // The sliders run from 0.5 to 2, as the taps at their ends show. 3.0 lies above and 0.3 below,
  // and clamping would show 2 and 0.5 where 1 is expected for both.
  tw.store().SetFloat("dragSpeed", 3.0f);
  tw.store().SetFloat("incrementSpeed", 0.3f);
  Start();
  Find("SettingsPanel").SetActive(true);
  tw.Step(2);
  EXPECT_FLOAT_EQ(Find("SteeringSlider").GetComponent<Slider>()->value(), 1);
  EXPECT_FLOAT_EQ(Find("ResponseSlider").GetComponent<Slider>()->value(), 1);
}

struct StoredSwitches {
  const char* name;
  // An empty optional leaves the key out of the store altogether, which differs from storing 0.
  std::optional<int> sound, haptic;
  bool soundShownOn, vibrationShownOn;
};

void PrintTo(const StoredSwitches& s, std::ostream* out) {
  *out << s.name;
}

class SettingsPanelIcons : public LevelUiTest,
                           public ::testing::WithParamInterface<StoredSwitches> {};

TEST_P(SettingsPanelIcons, ShowTheChoiceTheGameFollows) {
  const StoredSwitches& s = GetParam();
  if (s.sound) tw.store().SetInt("Sound", *s.sound);
  if (s.haptic) tw.store().SetInt("Haptic", *s.haptic);
  Start();
  Find("SettingsPanel").SetActive(true);
  tw.Step(2);
  EXPECT_EQ(Active("sound_on"), s.soundShownOn);
  EXPECT_EQ(Active("sound_off"), !s.soundShownOn);
  EXPECT_EQ(Active("vibration_on"), s.vibrationShownOn);
  EXPECT_EQ(Active("vibration_off"), !s.vibrationShownOn);
  EXPECT_EQ(tw.haptics().enabled(), s.vibrationShownOn);
}

// The last row tells the two rules apart: with 2 stored, sound shows off because it is on only at
// 1, while vibration shows on because it is off only at 0. With no key both are on.
const StoredSwitches kSwitches[] = {
    {"FreshInstall", std::nullopt, std::nullopt, true, true},
    {"BothOff", 0, 0, false, false},
    {"BothOn", 1, 1, true, true},
    {"NeitherOnNorOff", 2, 2, false, true},
};

INSTANTIATE_TEST_SUITE_P(Stored, SettingsPanelIcons, ::testing::ValuesIn(kSwitches),
                         [](const auto& info) { return std::string(info.param.name); });

// Off must read as off at a glance: another colour, and the knob on the other side.
TEST_F(LevelUiTest, EverySwitchOfTheSettingsLooksOffByColourAndShape) {
  Start();
  Find("SettingsPanel").SetActive(true);
  tw.Step(2);
  const auto colour = [this](const char* state) {
    return Find(state).GetComponent<Image>()->color;
  };
  // The knob is the first child of each state's picture, and its sign tells the side: positive is
  // right of its anchor, negative is left.
  const auto knobX = [this](const char* state) {
    return Find(state).transform().GetChild(0).gameObject().GetComponent<UiRect>()->anchoredPosition().x;
  };
  // Both pictures of a pair are compared although only one is visible, which works because Find
  // also returns inactive objects. The third pair belongs to the reduced motion switch.
  for (const auto& [on, off] : {std::pair{"sound_on", "sound_off"},
                                std::pair{"vibration_on", "vibration_off"},
                                std::pair{"check", "motion_off"}}) {
    EXPECT_NE(colour(on), colour(off)) << on;
    EXPECT_GT(knobX(on), 0) << on << ": the knob stands right when on";
    EXPECT_LT(knobX(off), 0) << off << ": and left when off";
  }
}

TEST_F(LevelUiTest, ContinueAndRetryFadeThePanelOutDuringTheLoadDelay) {
  for (const char* panelName : {"LevelCompletePanel", "LevelFailedPanel"}) {
    // Each pass loads the level again, so the second panel starts from an untouched scene.
    Start();
    Play();
    Find(panelName).SetActive(true);
    tw.StepSeconds(1.6);
    const char* control = std::string(panelName) == "LevelCompletePanel" ? "ContinueButton" : "RetryButton";
    GameObject& panel = Find(panelName);
    Image* fade = panel.transform().FindDescendant("FadeOut")->gameObject().GetComponent<Image>();
    tw.Tap(CentreOf(control));
    tw.StepSeconds(0.2);
    // At 0.2 s the 0.3 s load delay is still running, so the old panel and this pointer into it
    // exist. After the next step the scene is replaced and fade must not be used.
    EXPECT_GT(fade->color.a, 0.5f) << panelName << " fades out before the reload";
    tw.StepSeconds(0.3);
  }
}

TEST_F(LevelUiTest, ChoicesMadeInThePanelSurviveARetry) {
  Start();
  Play();
  Find("SettingsPanel").SetActive(true);
  tw.Step(2);
  tw.Tap(CentreOf("Vibration"));
  tw.Step(2);
  const Rect track = Find("ResponseSlider").GetComponent<UiRect>()->screenRect();
  // One pixel inside the left end, which sets the response to about 0.5.
  tw.Tap({track.min.x + 1, track.center().y});
  tw.Step(2);
  Ui().OnTapToRetry();
  // Covers the 0.3 s load delay, so everything below is looked up in the new scene and can only
  // reflect what was stored.
  tw.StepSeconds(0.5);
  EXPECT_FALSE(tw.haptics().enabled());
  Find("SettingsPanel").SetActive(true);
  tw.Step();
  EXPECT_NEAR(Find("ResponseSlider").GetComponent<Slider>()->value(), 0.5f, 0.01f);
  GameObject& vibration = Find("Vibration");
  EXPECT_TRUE(vibration.transform().FindDescendant("vibration_off")->gameObject().activeSelf());
  EXPECT_FALSE(vibration.transform().FindDescendant("vibration_on")->gameObject().activeSelf());
}

TEST_F(LevelUiTest, TheGameplayScreenNamesTheLevelAndStartsItsBarEmpty) {
  tw.store().SetInt("levelCount", 4);
  Start();
  tw.Step();
  EXPECT_EQ(Find("LevelLabel").GetComponentInChildren<Text>()->text, "Level 4");
  EXPECT_EQ(Find("ThisLevel").GetComponentInChildren<Text>()->text, "4");
  EXPECT_EQ(Find("NextLevel").GetComponentInChildren<Text>()->text, "5");
  Slider* bar = Find("ProgressBar").GetComponent<Slider>();
  EXPECT_EQ(Ui().progressSlider.get(), bar);
  EXPECT_FLOAT_EQ(bar->value(), 0);
}

// The depth is put back within one frame of being changed, so the reset is repeated as frames run
// and not done once at the start.
TEST_F(LevelUiTest, KeepsTheGuiDepthAtZero) {
  Start();
  ui.SetGuiDepth(3);
  tw.Step();
  EXPECT_EQ(ui.guiDepth(), 0);
}

// runnerZ and state are applied together after the run has begun; progress is the bar's value one
// frame later.
struct ProgressCase {
  const char* name;
  float runnerZ;
  LevelState state;
  float progress;
};

void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }

// A runner that sets off at z = -5 on a track whose level end stands at z = 95.
class ProgressBar : public LevelUiTest, public ::testing::WithParamInterface<ProgressCase> {
 protected:
  // The track is 100 units long, so the expected progress is (z + 5) / 100.
  static constexpr float kStartZ = -5;
  static constexpr float kLevelEndZ = 95;

  void BuildLevel(World& world) override {
    LevelUiTest::BuildLevel(world);
    GameObject& runner = world.CreateObject("Runner");
    runner.transform().SetPosition({1, 0, kStartZ});
    // Set while the scene is being built, so the manager knows its player from its first frame,
    // with the runner still on the start line.
    canvas.manager->player = runner;
  }
  // The track as the level builder leaves it, after the level manager has had it built.
  void Start() {
    // This Start hides the base one, which is not virtual, so the call must be qualified. The
    // tests of this suite get the version with the track.
    LevelUiTest::Start();
    Spawner& track = tw->CreateObject("Spawner").AddComponent<Spawner>();
    track.levelEndPos = kLevelEndZ;
    Level().spawner = track;
    tw.Step();
  }
};

TEST_P(ProgressBar, ShowsHowFarAlongTheTrackTheRunnerIs) {
  const ProgressCase& c = GetParam();
  Start();
  Slider& bar = *Find("ProgressBar").GetComponent<Slider>();
  EXPECT_FLOAT_EQ(bar.value(), 0) << "at the start line";
  Play();
  Find("Runner").transform().SetPosition({-2, 0, c.runnerZ});
  Level().state = c.state;
  tw.Step();
  EXPECT_NEAR(bar.value(), c.progress, 1e-5f);
}

// At z = 20 the bar shows 25 / 100 = 0.25. 130 would give 1.35 and is held at 1; -20 would give
// -0.15 and is held at 0. A loss keeps the measured 0.5, while LevelEnd and Won at 93 show 1
// instead of 0.98.
INSTANTIATE_TEST_SUITE_P(
    Along, ProgressBar,
    ::testing::Values(ProgressCase{"AQuarterOfTheWay", 20, LevelState::Playing, 0.25f},
                      ProgressCase{"JustShortOfTheEnd", 94, LevelState::Playing, 0.99f},
                      ProgressCase{"NoFurtherThanTheEnd", 130, LevelState::Playing, 1},
                      ProgressCase{"NotBelowTheStart", -20, LevelState::Playing, 0},
                      ProgressCase{"WhereALossLeftIt", 45, LevelState::Lost, 0.5f},
                      ProgressCase{"FullOnceOverTheFinish", 93, LevelState::LevelEnd, 1},
                      ProgressCase{"FullOnceWon", 93, LevelState::Won, 1}),
    [](const ::testing::TestParamInfo<ProgressCase>& info) { return std::string(info.param.name); });

// The listener count is what catches a duplicate that subscribed before removing itself: it would
// stand at three.
TEST_F(LevelUiTest, ASecondManagerRemovesItselfAndListensToNothing) {
  Start();
  UIManager& first = Ui();
  GameObject& extra = tw->CreateObject("Canvas (2)");
  const Ref<GameObject> extraHandle = extra;
  extra.AddComponent<UIManager>();
  tw.Step(2);
  EXPECT_FALSE(extraHandle);  // destroyed, and gone at the end of the frame
  EXPECT_EQ(&Ui(), &first);
  // The level manager's own listener and the first manager's.
  EXPECT_EQ(Level().GameWonEvent().listenerCount(), 2u);
}

// With no scene loaded, Instance makes its own object on first use and returns the same one
// afterwards. Its panel references are empty, so code using them has to allow for that.
TEST(UIManagerInstance, CreatesACanvasWithNoPanelsWhenNoneExists) {
  TestWorld tw;
  UIManager& made = UIManager::Instance();
  EXPECT_EQ(made.gameObject().name(), "Canvas");
  EXPECT_EQ(&UIManager::Instance(), &made);
  EXPECT_FALSE(made.levelCompletePanel);
}

struct ScreenSize {
  int width, height;
};

void PrintTo(const ScreenSize& s, std::ostream* out) {
  *out << s.width << "x" << s.height;
}

class LegibilityTest : public LevelUiTest, public ::testing::WithParamInterface<ScreenSize> {};

// Every panel and the gameplay screen's widgets at full size at once: each pinned element
// lies on the screen, each caption is at
// least 24 pixels to the em and its letters stay inside their box.
TEST_P(LegibilityTest, EveryPanelFitsTheScreenAndReads) {
  const ScreenSize size = GetParam();
  // The size is set before Start so that the canvas is laid out for it from the first frame.
  tw.renderer().screen().SetSize(size.width, size.height);
  // One look of each kind bought, so the shop's rows show every tag: worn, owned and a price.
  tw.store().SetString(kOwnedLooksKey, "gold_rim,chef,mint");
  Start();
  // The panels overlap when opened together, which does no harm because only positions and sizes
  // are checked and nothing is tapped.
  Find("LevelCompletePanel").SetActive(true);
  Find("LevelFailedPanel").SetActive(true);
  Find("SettingsPanel").SetActive(true);
  Find("ShopPanel").SetActive(true);
  // Every page of the shop at once: each row's letters are checked.
  for (const char* page : {"Plates Page", "Outfit Page", "Trim Page"}) Find(page).SetActive(true);
  // Entrances animate scale, so the sizes are read only after they have settled.
  tw.StepSeconds(2.5);
  const Rect screen{{0, 0}, {static_cast<float>(size.width), static_cast<float>(size.height)}};

  std::vector<UiRect*> rects;
  Find("Canvas").GetComponentsInChildren(rects);
  int pinned = 0;
  for (UiRect* rect : rects) {
    // Elements with differing anchors stretch with their parent and are left out, as are those
    // scaled to nothing. Half a pixel of overshoot is allowed below for rounding.
    if (rect->anchorMin != rect->anchorMax || rect->transform().lossyScale().x <= 0) continue;
    ++pinned;
    const Rect r = rect->screenRect();
    EXPECT_TRUE(r.min.x >= -0.5f && r.min.y >= -0.5f && r.max().x <= screen.max().x + 0.5f &&
                r.max().y <= screen.max().y + 0.5f)
        << rect->gameObject().name() << " reaches past the screen";
  }
  // Keeps the loop from passing emptily if the filter ever skipped nearly everything.
  EXPECT_GT(pinned, 20);

  std::vector<Text*> texts;
  Find("Canvas").GetComponentsInChildren(texts);
  ASSERT_GE(texts.size(), 9u);
  for (Text* text : texts) {
    const std::string& name = text->transform().parent()->gameObject().name();
    // The font size is in canvas units, and the world scale turns it into screen pixels: size 48
    // at scale 0.5 gives 24, which just passes.
    const float em = text->fontSize * text->transform().lossyScale().y;
    EXPECT_GE(em, 24) << name << " \"" << text->text << "\"";
    const Rect box = text->rectTransform()->rect();
    const auto& glyphs = text->Glyphs(*assets);
    EXPECT_FALSE(glyphs.empty()) << name << " \"" << text->text << "\"";
    // Each letter's quad carries the distance field's padding around the ink.
    const float pad = text->fontSize * GlyphAtlas::kPadding / GlyphAtlas::kBasePixels;
    // The padding is taken off each side before comparing, so the ink itself is held to the box
    // and the transparent margin may reach beyond it.
    for (const GlyphQuad& g : glyphs)
      EXPECT_TRUE(g.min.x + pad >= box.min.x && g.max.x - pad <= box.max().x &&
                  g.min.y + pad >= box.min.y && g.max.y - pad <= box.max().y)
          << name << " \"" << text->text << "\" spills out of its box";
  }
}

// Tall phones, wide monitors and a 4:3 screen, so the layout is tried where width and where height
// is the tighter limit.
const ScreenSize kScreens[] = {{360, 640},   {540, 960},   {1080, 1920}, {1170, 2532},
                               {1920, 1080}, {2560, 1440}, {1024, 768}};

INSTANTIATE_TEST_SUITE_P(PhoneToFullScreen, LegibilityTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

struct Device {
  const char* model;
  bool xGen;
};

void PrintTo(const Device& d, std::ostream* out) {
  *out << '"' << d.model << '"';
}

class DeviceTest : public ::testing::TestWithParam<Device> {};

// No level scene is needed: Instance creates a bare manager, which finds the camera by its tag.
// The field of view becomes 65 on a listed model and stays at 60 on any other.
TEST_P(DeviceTest, WidensTheCameraOnlyOnTheListedModels) {
  TestWorld tw;
  tw.renderer().screen().SetDeviceModel(GetParam().model);
  GameObject& camera = tw->CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  auto& lens = camera.AddComponent<Camera>();
  UIManager& manager = UIManager::Instance();
  tw.Step();
  EXPECT_EQ(manager.IsXGenDevice(), GetParam().xGen) << '"' << GetParam().model << '"';
  manager.UpdateForDevice();
  EXPECT_FLOAT_EQ(lens.fieldOfView, GetParam().xGen ? 65 : 60) << '"' << GetParam().model << '"';
}

// The false rows show that the whole string must match: a lower-case letter, a trailing space, an
// empty name or a neighbouring number is not enough.
const Device kDevices[] = {
    {"iPhone10,6", true}, {"iPhone10,8", true},      {"iPhone11,2", true},
    {"iPhone11,4", true}, {"iPhone11,6", true},      {"iPhone11,8", true},
    {"iPhone12,1", true}, {"iPhone12,3", true},      {"iPhone12,5", true},
    {"iPhone12,8", true}, {"iphone11,2", false},     {"iPhone11,2 ", false},
    {"", false},          {"iPhone10,3", false},     {"iPhone13,2", false},
    {"Headless", false},  {"Linux llvmpipe", false},
};

INSTANTIATE_TEST_SUITE_P(Models, DeviceTest, ::testing::ValuesIn(kDevices), [](const auto& info) {
  // Model names hold commas and spaces, which test names may not, so they go through CaseName with
  // the row's index. The empty model gets a word of its own.
  return CaseName(info.index, *info.param.model ? info.param.model : "no_model");
});

}  // namespace
}  // namespace sr
