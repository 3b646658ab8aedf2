/*
 * Runs the menu from name entry to the start of the race. Go stores the name and starts a delayed
 * call that repeats every quarter second until enough players have joined, then hands over to a
 * second loop that writes the countdown and loads the race scene. The two loops share the dots
 * string, and ActivateNextPlayer feeds the first one by raising the player count.
 */
#include "game/ui/menu_manager.h"

#include "game/flow/settings.h"
#include "platform/anim/clip_player.h"
#include "platform/core/world.h"
#include "platform/store/settings_store.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"

namespace sr {
namespace {

constexpr float kToggleDelay = 0.35f;  // seconds after Go
constexpr float kDotPeriod = 0.25f;    // seconds between two steps of either loop
constexpr int kPlayersToStart = 3;     // more than two
constexpr int kRaceScene = 1;          // build index

void Flip(GameObject* object) {
  if (object) object->SetActive(!object->activeSelf());
}

}  // namespace

// CallLater finds these methods by name, so the strings here must match the ones passed to it
// below.
void MenuManager::OnCreate() {
  RegisterCall("ToggleButtons", [this] { ToggleButtons(); });
  RegisterCall("UpdateText", [this] { UpdateText(); });
  RegisterCall("UpdateTextForLoading", [this] { UpdateTextForLoading(); });
}

void MenuManager::OnFirstFrame() {
  SettingsStore* store = world().Service<SettingsStore>();
  const GameSettings* tuning = Settings::s;
  if (!store || !tuning) return;
  if (InputField* field = inputField.get())
    field->SetText(store->GetString(tuning->staticKeys.playerName));
  if (!EnemyHolder) EnemyHolder = world().CreateObject("Enemy Holder");
  // Seeds the level count only when the key is absent, so saved progress survives a return to the
  // menu.
  if (!store->HasKey(tuning->staticKeys.levelCount)) store->SetInt(tuning->staticKeys.levelCount, 1);
  activePlayers = 0;
}

void MenuManager::GoButton() {
  InputField* field = inputField.get();
  if (!field) return;
  if (!field->text().empty()) {
    SettingsStore* store = world().Service<SettingsStore>();
    if (store && Settings::s) store->SetString(Settings::s->staticKeys.playerName, field->text());
    // The swap waits 0.35 seconds, while polling for players starts at once.
    CallLater("ToggleButtons", kToggleDelay);
    UpdateText();
  } else if (Text* status = loadingText.get()) {
    status->SetText("Please enter your name");
    Flip(&status->gameObject());
  }
  if (GameObject* go = goButton.get())
    if (auto* clip = go->GetComponent<ClipPlayer>()) clip->Play();
}

void MenuManager::ToggleButtons() {
  if (InputField* field = inputField.get()) Flip(&field->gameObject());
  Flip(goButton.get());
  if (Text* status = loadingText.get()) status->gameObject().SetActive(true);
}

void MenuManager::UpdateText() {
  dots += ".";
  if (activePlayers >= kPlayersToStart) {
    // Emptied before the handover, so the countdown starts without dots.
    dots.clear();
    CallLater("UpdateTextForLoading", kDotPeriod);
  } else {
    CallLater("UpdateText", kDotPeriod);
  }
  if (dots == "...") dots.clear();
}

// Calls show no dots, then one, two and three; the fourth call brings the string to four dots and
// loads the scene, about 0.75 seconds after the first.
void MenuManager::UpdateTextForLoading() {
  if (Text* status = loadingText.get()) status->SetText("Starting race" + dots);
  dots += ".";
  if (dots == "....") {
    LoadScene();
    dots.clear();
  }
  CallLater("UpdateTextForLoading", kDotPeriod);
}

void MenuManager::LoadScene() {
  world().scenes().Load(kRaceScene);
}

void MenuManager::ActivateNextPlayer() {
  // Counted before the holder is looked at, so a join still brings the start nearer when there is
  // no hidden child left to show.
  ++activePlayers;
  GameObject* holder = EnemyHolder.get();
  if (!holder) return;
  for (Transform* child : holder->transform().children()) {
    if (!child->gameObject().activeInHierarchy()) {
      child->gameObject().SetActive(true);
      return;
    }
  }
}

}  // namespace sr
