/*
 * Drives the name-entry menu and the tutorial prompts through a TestWorld, stepping frames by hand
 * and reading results from the scene objects and the settings store. MenuTest only registers its
 * scene builders at first; its pointers are filled when Open loads scene 0, so a test must call
 * Open before using them. The round-trip tests swap a file-backed store into the same fixture,
 * while the last test taps through the whole built scene, where players arrive without being
 * called.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/flow/level_manager.h"
#include "game/flow/settings.h"
#include "game/ui/menu_manager.h"
#include "game/ui/tutorial_manager.h"
#include "content/ui/menu_scene.h"
#include "platform/testing/scratch_folder.h"
#include "platform/testing/shared_ui_assets.h"
#include "platform/ui/ui_system.h"
#include "platform/anim/clip_player.h"
#include "platform/store/settings_store_factory.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "ui_test_support.h"

namespace sr {
namespace {

// Every text its own object's Text shows, as of each frame's late tick: the last one is
// written in the frame whose end loads the race, and outlives the scene here.
class TextHistory : public Component {
 public:
  // Static, so entries from earlier use are still in it; clear it before attaching a new history.
  static inline std::vector<std::string> seen;

 protected:
  void OnLateTick() override {
    const std::string& now = gameObject().GetComponent<Text>()->text;
    if (seen.empty() || seen.back() != now) seen.push_back(now);
  }
};

// The name-entry menu (scene 0) with its field, Go control, status text and three waiting
// players; scene 1 is the race it starts.
class MenuTest : public ::testing::Test {
 protected:
  MenuTest() {
    tuning.staticKeys = {"levelCount", "gemCount", "playerName"};
    tw->scenes().SetBuildList({[this](World& world) { BuildMenu(world); }, [](World&) {}});
  }

  // Runs at every load of scene 0 and points the fixture at the new objects, so after a second
  // Open the tests read the second menu.
  void BuildMenu(World& world) {
    world.CreateObject("Settings").AddComponent<Settings>()._settings = &tuning;
    GameObject& root = world.CreateObject("Menu");
    menu = &root.AddComponent<MenuManager>();
    field = &world.CreateObject("Field", &root.transform()).AddComponent<InputField>();
    GameObject& go = world.CreateObject("Go", &root.transform());
    goClip = &go.AddComponent<ClipPlayer>(TapClip());
    status = &world.CreateObject("Status", &root.transform()).AddComponent<Text>();
    // Hidden from the start, which is why a first press with an empty name shows the status and a
    // second hides it.
    status->gameObject().SetActive(false);
    menu->inputField = Ref<InputField>(*field);
    menu->goButton = Ref<GameObject>(go);
    menu->loadingText = Ref<Text>(*status);
  }

  // The extra step runs the menu's first frame, which fills the field and sets up the holder.
  // Anything the menu should find in the store must be there before this call.
  void Open() {
    tw->LoadSceneNow(0);
    tw.Step();
  }

  bool StatusShown() const { return status->gameObject().activeSelf(); }

  // Settings keeps a pointer to this, so it stands ahead of the world: members are destroyed in
  // reverse order, and the world goes first.
  GameSettings tuning;
  TestWorld tw;
  MenuManager* menu = nullptr;
  InputField* field = nullptr;
  ClipPlayer* goClip = nullptr;
  Text* status = nullptr;
};

TEST_F(MenuTest, TheFirstFrameFillsTheNameAndPreparesTheWait) {
  tw.store().SetString("playerName", "Ada");
  Open();
  EXPECT_EQ(field->text(), "Ada");
  ASSERT_TRUE(menu->EnemyHolder);
  EXPECT_EQ(menu->EnemyHolder->name(), "Enemy Holder");
  EXPECT_EQ(tw.store().GetInt("levelCount"), 1);
  EXPECT_EQ(menu->activePlayers, 0);
}

TEST_F(MenuTest, GoWithAnEmptyNameAsksAndTogglesTheStatusText) {
  Open();
  // Three presses tell a toggle from a plain show: the text stays the same while the visibility
  // flips each time.
  for (const bool shown : {true, false, true}) {
    menu->GoButton();
    EXPECT_EQ(status->text, "Please enter your name");
    EXPECT_EQ(StatusShown(), shown);
    EXPECT_TRUE(goClip->isPlaying());
  }
  EXPECT_FALSE(tw.store().HasKey("playerName")) << "an empty name is not stored";
}

TEST_F(MenuTest, GoWithANameStoresItAndSwapsTheFieldForTheStatus) {
  Open();
  field->SetText("Grace");
  menu->GoButton();
  EXPECT_EQ(tw.store().GetString("playerName"), "Grace");
  // The two steps bracket the delay before the swap: the field is still there at 0.3 seconds and
  // gone by 0.4.
  tw.StepSeconds(0.3);
  EXPECT_TRUE(field->gameObject().activeSelf());
  tw.StepSeconds(0.1);
  EXPECT_FALSE(field->gameObject().activeSelf());
  EXPECT_FALSE(menu->goButton->activeSelf());
  EXPECT_TRUE(StatusShown());
  tw.StepSeconds(5);
  EXPECT_EQ(tw->scenes().activeIndex(), 0) << "with nobody joining the wait goes on";
}

TEST_F(MenuTest, OnceThreePlayersJoinItCountsUpAndStartsTheRace) {
  Open();
  GameObject& holder = *menu->EnemyHolder;
  // Four players wait but only three get called, so the count below would also catch a call that
  // wakes more than one.
  for (int i = 0; i < 4; ++i) tw->CreateObject("Player", &holder.transform()).SetActive(false);
  field->SetText("Grace");
  menu->GoButton();
  for (int i = 0; i < 3; ++i) menu->ActivateNextPlayer();
  EXPECT_EQ(menu->activePlayers, 3);
  int shown = 0;
  for (Transform* child : holder.transform().children()) shown += child->gameObject().activeSelf();
  EXPECT_EQ(shown, 3);

  TextHistory::seen.clear();
  status->gameObject().AddComponent<TextHistory>();
  // Ends at the scene change or after 120 frames, so a race that never starts fails the next check
  // and can't loop forever.
  for (int frame = 0; frame < 120 && tw->scenes().activeIndex() == 0; ++frame) tw.Step();
  EXPECT_EQ(tw->scenes().activeIndex(), 1);
  EXPECT_EQ(TextHistory::seen, (std::vector<std::string>{"", "Starting race", "Starting race.",
                                                         "Starting race..", "Starting race..."}));
}

struct Name {
  const char* label;
  std::string text;
};

// GoogleTest finds this by argument type and prints the label, which keeps the
// ten-thousand-character name out of failure messages.
void PrintTo(const Name& n, std::ostream* out) {
  *out << n.label;
}

class NameRoundTrip : public MenuTest, public ::testing::WithParamInterface<Name> {};

// Through the real settings file: stored by Go, read back by the next menu.
TEST_P(NameRoundTrip, ComesBackUnchangedFromTheSettingsFile) {
  const ScratchFolder scratch("menu");
  const std::filesystem::path folder = scratch.path() / "data";
  const auto warn = [](const std::string& sentence) { ADD_FAILURE() << sentence; };
  {
    // The block ends the first store's life before the folder is opened again, so the name read
    // later can't come from this object's memory.
    auto file = OpenSettingsStore(folder.string(), warn);
    tw->Provide<SettingsStore>(file.get());
    Open();
    field->SetText(GetParam().text);
    menu->GoButton();
    // The world was given a bare pointer, so it gets its own store back before the file-backed one
    // is destroyed at the brace.
    tw->Provide<SettingsStore>(&tw.store());
  }
  auto reopened = OpenSettingsStore(folder.string(), warn);
  tw->Provide<SettingsStore>(reopened.get());
  Open();
  EXPECT_EQ(field->text(), GetParam().text);
  tw->Provide<SettingsStore>(&tw.store());
}

// Quotes and SQL punctuation, multi-byte sequences, sheer length, and characters that formatting
// or escaping could change. The long one is 9,999 single bytes plus one two-byte character: 10,000
// characters in 10,001 bytes.
const Name kNames[] = {
    {"Quotes", R"(O'Brien "the 'quick'" ; DROP TABLE kv; --)"},
    {"Emoji", "Chef \xF0\x9F\x8D\xBD\xEF\xB8\x8F \xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x8D\xB3"},
    {"TenThousandCharacters", std::string(9'999, 'x') + "\xC3\xA9"},
    {"PercentAndBackslash", "100% \\n not a newline"},
};

INSTANTIATE_TEST_SUITE_P(Names, NameRoundTrip, ::testing::ValuesIn(kNames),
                         [](const auto& info) { return std::string(info.param.label); });

class TutorialTest : public ::testing::Test {
 protected:
  TutorialTest() {
    GameObject& root = tw->CreateObject("Tutorial");
    tutorial = &root.AddComponent<TutorialManager>();
    for (auto [name, slot] : {std::pair{"Popup", &popup}, std::pair{"Restaurant", &restaurant},
                              std::pair{"House", &house}}) {
      *slot = &tw->CreateObject(name, &root.transform());
      (*slot)->SetActive(false);
    }
    text = &tw->CreateObject("Text", &root.transform()).AddComponent<Text>();
    tutorial->tutorialPopup = Ref<GameObject>(*popup);
    tutorial->restaurantArrow = Ref<GameObject>(*restaurant);
    tutorial->houseArrow = Ref<GameObject>(*house);
    tutorial->tutorialText = Ref<Text>(*text);
    tw.Step();
  }

  // House, restaurant, pop-up.
  std::vector<bool> Shown() const {
    return {house->activeSelf(), restaurant->activeSelf(), popup->activeSelf()};
  }

  TestWorld tw;
  TutorialManager* tutorial;
  GameObject* popup;
  GameObject* restaurant;
  GameObject* house;
  Text* text;
};

// The calls follow on from one another, so each step also checks that an arrow no longer wanted
// goes off. The first prompt leaves the text alone, hence Welcome survives it.
TEST_F(TutorialTest, EachPromptShowsItsArrowsAndLine) {
  text->text = "Welcome";
  tutorial->OnOrderCreated();
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(text->text, "Welcome");
  tutorial->OnOrderTaken();
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(text->text, "Wait for the order to be prepared.");
  tutorial->OnOrderReady();
  EXPECT_EQ(Shown(), (std::vector<bool>{false, true, true}));
  EXPECT_EQ(text->text, "Pick up the order from the restaurant.");
  tutorial->OnOrderPickedUp();
  EXPECT_EQ(Shown(), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(text->text, "Deliver it before time runs out!");
}

// The house arrow and the pop-up are on before the loss, so all false means that losing took them
// down.
TEST_F(TutorialTest, EitherEndOfTheLevelClearsTheArrowsAndPopup) {
  LevelManager::Instance().state = LevelState::Playing;
  tutorial->OnOrderPickedUp();
  tutorial->OnOrderCreated();
  LevelManager::Instance().LoseGame();
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
}

// Nothing was on beforehand, so the three false values would hold even if the tutorial ignored the
// win. The listener count is what shows it has subscribed.
TEST_F(TutorialTest, AWinClearsThemEvenIfNeverShown) {
  LevelManager::Instance().state = LevelState::Playing;
  LevelManager::Instance().EnterLevelEnd();
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(LevelManager::Instance().GameWonEvent().listenerCount(), 2u)
      << "the level manager's own, then the tutorial's";
}

}  // namespace
}  // namespace sr

namespace sr {
namespace {

// The menu scene as the game builds it, with players arriving while it waits.
TEST(MenuScene, AfterGoThePlayersJoinAndTheRaceStarts) {
  TestWorld tw;
  UiSystem ui{tw.world(), testing::SharedUiAssets()};
  GameSettings tuning;
  tuning.staticKeys = {"levelCount", "gemCount", "playerName"};
  tw->scenes().SetBuildList({[&tuning](World& world) { BuildMenuScene(world, tuning); },
                             [](World&) {}});
  tw->LoadSceneNow(0);
  tw.Step();
  auto* menu = tw->FindObjectOfType<MenuManager>();
  ASSERT_NE(menu, nullptr);
  menu->inputField->SetText("Zoe");
  // Taps the middle of the button's screen rectangle, so the press goes through the UI and not
  // straight to GoButton.
  tw.Tap(menu->goButton->GetComponent<UiRect>()->screenRect().center());
  tw.StepSeconds(3);
  EXPECT_GE(menu->activePlayers, 3);
  EXPECT_TRUE(menu->loadingText->gameObject().activeInHierarchy());
  // rfind with position 0 matches only at the start, so any number of trailing dots passes.
  EXPECT_EQ(menu->loadingText->text.rfind("Starting race", 0), 0u) << menu->loadingText->text;
  tw.StepSeconds(1);
  EXPECT_EQ(tw->scenes().activeIndex(), 1);
  EXPECT_EQ(tw.store().GetString("playerName"), "Zoe");
}

}  // namespace
}  // namespace sr
