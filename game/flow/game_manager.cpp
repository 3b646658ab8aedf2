#include "game/flow/game_manager.h"

#include "platform/core/world.h"
#include "platform/store/settings_store.h"

namespace sr {
namespace {

constexpr const char* kLevelKey = "levelCount";

}  // namespace

GameManager& GameManager::Instance() {
  return Singleton<GameManager>::Get("GameManager");
}

void GameManager::OnCreate() {
  if (Singleton<GameManager>::Claim(*this))
    world().KeepAcrossLoads(gameObject());
  else
    world().Destroy(gameObject());
  SettingsStore* store = world().Service<SettingsStore>();
  if (store && !store->HasKey(kLevelKey)) store->SetInt(kLevelKey, 1);
  currentLevel = store ? store->GetInt(kLevelKey) : 1;
  LoadCurrentLevel();
}

void GameManager::OnTick() {
  if (!load) return;
  if (SettingsStore* store = world().Service<SettingsStore>())
    store->SetInt(kLevelKey, currentLevel);
  LoadCurrentLevel();
  load = false;
}

void GameManager::LoadCurrentLevel() {
  Scenes& scenes = world().scenes();
  int index = currentLevel;
  // Past the last scene: any level scene but the first two and the last one; the stored
  // number stays as it is.
  if (index >= scenes.sceneCount()) index = world().random().Range(2, scenes.sceneCount() - 1);
  scenes.Load(index);
}

int GameManager::GetCurrentLevel() {
  const SettingsStore* store = world().Service<SettingsStore>();
  currentLevel = store ? store->GetInt(kLevelKey) : 0;
  return currentLevel;
}

void GameManager::OnVisibilityChanged(bool isGameShown) {
  world().time().SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

}  // namespace sr
