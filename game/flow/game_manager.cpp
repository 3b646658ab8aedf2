/*
 * Turns the level number into a scene load, once on creation and again whenever `load` is set.
 * `currentLevel` is a working copy of the stored number: creation and GetCurrentLevel overwrite it
 * from the store, while OnTick writes it back before loading.
 */
#include "game/flow/game_manager.h"

#include "game/flow/stored_level.h"
#include "platform/core/world.h"
#include "platform/store/settings_store.h"

namespace sr {

GameManager& GameManager::Instance() {
  return Singleton<GameManager>::Get("GameManager");
}

void GameManager::OnCreate() {
  if (Singleton<GameManager>::Claim(*this))
    world().KeepAcrossLoads(gameObject());
  else
    world().Destroy(gameObject());
  SettingsStore* store = world().Service<SettingsStore>();
  currentLevel = store ? ReadStoredLevel(*store, world().log()) : 1;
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
  // With 10 scenes, number 9 loads scene 9, while 10 or more draws from 2 to 8, as Range leaves
  // out its upper bound.
  int index = currentLevel;
  // Past the last scene: any level scene but the first two and the last one; the stored
  // number stays as it is.
  if (index >= scenes.sceneCount()) index = world().random().Range(2, scenes.sceneCount() - 1);
  scenes.Load(index);
}

int GameManager::GetCurrentLevel() {
  SettingsStore* store = world().Service<SettingsStore>();
  currentLevel = store ? ReadStoredLevel(*store, world().log()) : 1;
  return currentLevel;
}

void GameManager::OnVisibilityChanged(bool isGameShown) {
  world().time().SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

}  // namespace sr
