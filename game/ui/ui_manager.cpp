/*
 * Drives the interface from level events, taps and frame ticks. The won and lost events start
 * sequences that wait and then switch a panel on. A tap on continue or retry schedules a named
 * call that reloads the active scene, with LevelPassed run first after a win. Each tick also
 * copies the runner's share of the track into the progress slider.
 */
#include "game/ui/ui_manager.h"

#include <array>
#include <string_view>

#include "game/flow/game_settings.h"
#include "game/flow/level_manager.h"
#include "game/flow/settings.h"
#include "game/level/spawner.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"

namespace sr {
namespace {

constexpr float kWinPanelDelay = 2.8f;   // seconds after the game-won event
constexpr float kLosePanelDelay = 1.2f;  // seconds after the game-lost event
constexpr float kSettingsPanelDelay = 0.1f;
constexpr float kLoadDelay = 0.3f;  // the panel's exit fade plays meanwhile

constexpr std::array<std::string_view, 10> kXGenModels = {
    "iPhone10,6", "iPhone10,8", "iPhone11,2", "iPhone11,4", "iPhone11,6",
    "iPhone11,8", "iPhone12,1", "iPhone12,3", "iPhone12,5", "iPhone12,8"};

}  // namespace

UIManager& UIManager::Instance() {
  return Singleton<UIManager>::Get("Canvas");
}

void UIManager::OnCreate() {
  // The claim fails when another UIManager already holds the place. This one then asks for its
  // object's destruction, and isInstance_ staying false keeps OnFirstFrame from adding listeners
  // that would open panels twice.
  isInstance_ = Singleton<UIManager>::Claim(*this);
  if (!isInstance_) {
    world().Destroy(gameObject());
    return;
  }
  // CallLater finds these by name, so the strings must match those in OnTapToContinue and
  // OnTapToRetry.
  RegisterCall("LoadNextLevel", [this] { LoadNextLevel(); });
  RegisterCall("LoadCurrentLevel", [this] { LoadCurrentLevel(); });
  if (UiSystem* ui = world().Service<UiSystem>())
    ui->AddGuiHandler(*this, [ui] { ui->SetGuiDepth(0); });
}

void UIManager::OnFirstFrame() {
  if (!isInstance_) return;
  // The zero point for LevelProgress, taken before the first progress update of this component;
  // without a player it stays 0.
  if (const GameObject* runner = player.get()) startZ_ = runner->transform().position().z;
  LevelManager& level = LevelManager::Instance();
  level.GameWonEvent().AddListener(*this, [this] { _ActivateLevelCompletePanel(); });
  level.GameLostEvent().AddListener(*this, [this] { _ActivateLevelFailedPanel(); });

  // Settings lives for the whole run, so the title panel opens only at its first level.
  Settings& settings = Settings::Instance();
  // didShowMainMenu is set only once a panel has really been opened, so a scene lacking one leaves
  // the title for a later scene.
  if (!settings.didShowMainMenu && Settings::s && Settings::s->shouldUseLoader) {
    GameObject* menu = mainMenuPanel.get();
    if (!menu) return;
    menu->SetActive(true);
    settings.didShowMainMenu = true;
  }
}

void UIManager::OnTick() {
  UpdateProgressUI();
}

void UIManager::_ActivateLevelCompletePanel() {
  StartSequence(ActivateLevelCompletePanel(kWinPanelDelay));
}

void UIManager::_ActivateLevelFailedPanel() {
  StartSequence(ActivateLevelFailedPanel(kLosePanelDelay));
}

void UIManager::_ActivateSettingsPanel() {
  StartSequence(ActivateSettingsPanel(kSettingsPanelDelay));
}

Sequence UIManager::ActivateLevelCompletePanel(float delayTime) {
  co_await WaitSeconds{delayTime};
  // Looked up after the wait, so no raw pointer is held across the suspension. Without the panel
  // the confetti stays off too.
  GameObject* panel = levelCompletePanel.get();
  if (!panel) co_return;
  panel->SetActive(true);
  if (GameObject* confetti = LevelManager::Instance().confettiShower.get())
    confetti->SetActive(true);
}

Sequence UIManager::ActivateLevelFailedPanel(float delayTime) {
  co_await WaitSeconds{delayTime};
  if (GameObject* panel = levelFailedPanel.get()) panel->SetActive(true);
}

Sequence UIManager::ActivateSettingsPanel(float delayTime) {
  co_await WaitSeconds{delayTime};
  if (GameObject* panel = settingsPanel.get()) panel->SetActive(true);
}

void UIManager::OnTapToContinue() {
  // Continue and retry share this flag and nothing here clears it, so a second tap during the
  // delay cannot schedule another load or pass the level twice.
  if (isContinueButtonPressed) return;
  isContinueButtonPressed = true;
  CallLater("LoadNextLevel", kLoadDelay);
}

void UIManager::OnTapToRetry() {
  if (isContinueButtonPressed) return;
  isContinueButtonPressed = true;
  CallLater("LoadCurrentLevel", kLoadDelay);
}

void UIManager::LoadNextLevel() {
  // Has to precede the reload, so that the scene comes up with the level already advanced.
  LevelManager::Instance().LevelPassed();
  ReloadScene();
}

void UIManager::LoadCurrentLevel() {
  ReloadScene();
}

void UIManager::ReloadScene() {
  // Loads the same scene index again, after a win as well as a loss.
  world().scenes().Load(world().scenes().activeIndex());
}

// The bar follows the runner down the track: held at half, as once, it told a player nothing.
void UIManager::UpdateProgressUI() {
  if (Slider* slider = progressSlider.get()) slider->SetValue(LevelProgress());
}

float UIManager::LevelProgress() const {
  const LevelManager* level = Singleton<LevelManager>::Live();
  if (!level) return 0;
  // A finished level reads full wherever the runner stands.
  if (level->state() == LevelState::LevelEnd || level->state() == LevelState::Won) return 1;
  const GameObject* runner = player.get();
  const Spawner* track = level->spawner.get();
  if (!runner || !track) return 0;
  const float length = track->levelEndPos - startZ_;
  // Written as a negation so that a NaN length returns 0 too, along with zero and negative ones
  // that would spoil the division.
  if (!(length > 0)) return 0;
  // From a start at 10 to an end at 210, a runner at 60 gives 50 / 200 = 0.25. Behind the start
  // clamps to 0, past the end to 1.
  return Clamp((runner->transform().position().z - startZ_) / length, 0.0f, 1.0f);
}

bool UIManager::IsXGenDevice() const {
  const Screen* screen = world().Service<Screen>();
  if (!screen) return false;
  for (std::string_view model : kXGenModels)
    if (screen->deviceModel() == model) return true;
  return false;
}

void UIManager::UpdateForDevice() {
  if (!IsXGenDevice()) return;
  // Adds to the present angle, so every call widens it again: 60 becomes 65, then 70.
  if (Camera* camera = Camera::main()) camera->fieldOfView += 5;
}

}  // namespace sr
