/*
 * Builds the name-entry screen and plays out the arrivals on it. The builder makes the settings
 * and camera objects, then the canvas, and fills in the menu's references as the widgets come into
 * being; each helper returns the one object or component the builder has to wire. A tap on Go
 * passes control to the menu and, if a name was given, starts the tutorial. From then on a ticking
 * component admits players at intervals, taking the menu's hiding of the name field as the sign
 * that waiting has begun.
 */
#include "content/ui/menu_scene.h"

#include <cstdio>

#include "content/ui/ui_parts.h"
#include "game/flow/settings.h"
#include "game/ui/menu_manager.h"
#include "game/ui/tutorial_manager.h"
#include "platform/anim/clip_player.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace sr {
namespace {

using namespace ui_palette;

// Also sets the number of seats and the length of the shirt colour list, so a change here needs a
// matching list and room for the extra seats in the row.
constexpr int kWaitingPlayers = 4;
constexpr float kJoinPeriod = 0.7f;  // seconds between two players joining
const Color kFieldInk{0.10f, 0.10f, 0.16f, 1};

// How players arrive is the scene's business: while the menu waits, one joins every
// kJoinPeriod seconds, and each arrival moves the tutorial's prompts on a step.
class JoinWhileWaiting : public Component {
 public:
  Ref<MenuManager> menu;
  Ref<TutorialManager> tutorial;

 protected:
  // Waiting is recognised by the name field's own object being inactive. Until then the timer is
  // held at zero, so the first player arrives a full period after the field goes, not at once.
  void OnTick() override {
    MenuManager* m = menu.get();
    if (!m || !m->inputField || m->inputField->gameObject().activeSelf()) {
      wait_ = 0;
      return;
    }
    wait_ += world().time().deltaTime();
    if (wait_ < kJoinPeriod || joined_ >= kWaitingPlayers) return;
    // Restarts from zero instead of carrying the remainder over. The gap is thus 0.7 seconds
    // rounded up to the next tick, and one long frame admits a single player, not several.
    wait_ = 0;
    m->ActivateNextPlayer();
    if (TutorialManager* t = tutorial.get()) {
      // The count is read before it goes up: 0 and 1 pick the first two prompts, and the later
      // arrivals, 2 and 3, both report a pick-up.
      switch (joined_++) {
        case 0: t->OnOrderTaken(); break;
        case 1: t->OnOrderReady(); break;
        default: t->OnOrderPickedUp(); break;
      }
    }
  }

 private:
  float wait_ = 0;  // seconds since the last arrival
  int joined_ = 0;
};

// Typed text and hint are two captions in the same place with the same size and alignment, so the
// hint stands just where the typing will appear. Paint turns raycasts off, so they are turned on
// again for the field to receive taps.
InputField& NameField(World& world, Transform& parent) {
  UiRect& field = CreateUiRect(parent, "NameField", kCentre, {800, 140}, {0, 80});
  Paint(field, kWhite, 36).raycastTarget = true;
  Text& text = Caption(world, field.transform(), "", 72, kFieldInk);
  text.bold = false;
  text.alignment = TextAnchor::MiddleLeft;
  // Caption stretches the text over its parent, which makes sizeDelta a difference from the
  // parent's size: 800 - 60 leaves 740 units for the text, a margin of 30 at each end.
  text.rectTransform()->sizeDelta = {-60, 0};
  Text& hint = Caption(world, field.transform(), "Your name", 72, kFieldInk.WithAlpha(0.4f));
  hint.bold = false;
  hint.alignment = TextAnchor::MiddleLeft;
  hint.rectTransform()->sizeDelta = {-60, 0};
  auto& input = field.gameObject().AddComponent<InputField>();
  input.textComponent = Ref<Text>(text);
  input.placeholder = Ref<Graphic>(hint);
  return input;
}

// Lays the seats out in a row at x -300, -100, 100 and 300, all switched off. The menu is given
// only the holder, so the seats must stay its children.
GameObject& WaitingPlayers(World& world, Transform& parent) {
  GameObject& holder = world.CreateObject("Enemy Holder", &parent);
  holder.AddComponent<UiRect>().Stretch();
  const Color shirts[kWaitingPlayers] = {kRed, kGreen, kGold, kBandLight};
  for (int i = 0; i < kWaitingPlayers; ++i) {
    UiRect& seat = CreateUiRect(holder.transform(), "Player", kCentre, {170, 170},
                                {-300 + 200.0f * static_cast<float>(i), 330});
    Paint(seat, shirts[i], 0, "circle");
    char label[8];
    // Numbering starts at 2, so the four seats read P2 to P5. The buffer has room for the letter,
    // up to six digits and the terminator.
    std::snprintf(label, sizeof label, "P%d", i + 2);
    Caption(world, seat.transform(), label, 72, kWhite, 3);
    seat.gameObject().SetActive(false);
  }
  return holder;
}

// The manager's object stays active while the popup and arrows are separate children that start
// switched off. The popup spans -740 to -500 and the 120-unit arrows -500 to -380, so they stand
// on its top edge without overlapping it.
TutorialManager& Tutorial(World& world, Transform& parent) {
  GameObject& root = world.CreateObject("Tutorial", &parent);
  root.AddComponent<UiRect>().Stretch();
  auto& tutorial = root.AddComponent<TutorialManager>();
  UiRect& popup = CreateUiRect(root.transform(), "TutorialPopup", kCentre, {960, 240}, {0, -620});
  Paint(popup, kCard, 48);
  Text& line = Caption(world, popup.transform(), "Get ready to race!", 72, kWhite);
  line.wrap = true;
  popup.gameObject().SetActive(false);
  UiRect& house = CreateUiRect(root.transform(), "HouseArrow", kCentre, {120, 120}, {-380, -440});
  Paint(house, kGold, 0, "arrow");
  house.gameObject().SetActive(false);
  UiRect& restaurant =
      CreateUiRect(root.transform(), "RestaurantArrow", kCentre, {120, 120}, {380, -440});
  Paint(restaurant, kGold, 0, "arrow");
  restaurant.gameObject().SetActive(false);
  tutorial.tutorialPopup = Ref<GameObject>(popup.gameObject());
  tutorial.houseArrow = Ref<GameObject>(house.gameObject());
  tutorial.restaurantArrow = Ref<GameObject>(restaurant.gameObject());
  tutorial.tutorialText = Ref<Text>(line);
  return tutorial;
}

}  // namespace

void BuildMenuScene(World& world, const GameSettings& tuning) {
  world.CreateObject("Settings").AddComponent<Settings>()._settings = &tuning;
  GameObject& camera = world.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<Camera>();

  GameObject& root = world.CreateObject("Canvas");
  root.AddComponent<UiRect>();
  auto& canvas = root.AddComponent<Canvas>();
  canvas.referenceResolution = {1080, 1920};
  canvas.scaleMode = CanvasScaleMode::Fit;
  Transform& top = root.transform();
  Paint(FullScreen(world, "Background", top), kSky);

  UiRect& title = CreateUiRect(top, "Title", kCentre, {900, 200}, {0, 640});
  Caption(world, title.transform(), "Stack Run", 150, kWhite, 6);
  auto& menu = world.CreateObject("MenuManager", &top).AddComponent<MenuManager>();
  InputField& field = NameField(world, top);
  // The question goes with the field when the menu swaps it for the status line.
  UiRect& ask = CreateUiRect(field.transform(), "Ask", kCentre, {900, 100}, {0, 130});
  Caption(world, ask.transform(), "Enter your name", 72, kWhite, 3);
  menu.inputField = Ref<InputField>(field);
  menu.EnemyHolder = Ref<GameObject>(WaitingPlayers(world, top));
  TutorialManager& tutorial = Tutorial(world, top);
  UiRect& go = Control(
      world, "GoButton", top, kCentre, {480, 170}, {0, -140}, kGreen,
      [&menu, &tutorial] {
        // Worked out once, before GoButton runs, so that both decisions below rest on the name as
        // it was at the tap. The loadingText reference is assigned further down, after this
        // closure is made, but is read only when a tap comes.
        const bool named = menu.inputField && !menu.inputField->text().empty();
        // A name given after an empty Go must not wait under "Please enter your name".
        if (named && menu.loadingText) menu.loadingText->SetText("Waiting for players");
        // Called for an empty name too, so the menu can ask for one; the tutorial moves on only
        // when a name was there.
        menu.GoButton();
        if (named) tutorial.OnOrderCreated();
      },
      menu);
  Caption(world, go.transform().GetChild(0), "Go", 90, kWhite, 4);
  // The clip plays on the control's own object, while the squash sits on its Face child, so the
  // two act on different transforms.
  go.gameObject().AddComponent<ClipPlayer>(TapClip());
  menu.goButton = Ref<GameObject>(go.gameObject());

  UiRect& status = CreateUiRect(top, "LoadingText", kCentre, {960, 120}, {0, -300});
  Text& line = Caption(world, status.transform(), "", 72, kWhite, 4);
  line.gameObject().SetActive(false);  // the menu shows and hides the text's own object
  menu.loadingText = Ref<Text>(line);

  // Placed on the canvas root so that it keeps ticking when the name field is switched off, which
  // is exactly when it has work to do.
  auto& joiner = root.AddComponent<JoinWhileWaiting>();
  joiner.menu = Ref<MenuManager>(menu);
  joiner.tutorial = Ref<TutorialManager>(tutorial);
}

}  // namespace sr
