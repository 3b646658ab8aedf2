/*
 * Steps the stored level number and reloads the active scene, so that whatever reads the number at
 * scene start sees the new one. Without a settings store, reads give 1 and writes are dropped.
 */
#include "game/flow/debug_ui.h"

#include "game/flow/settings.h"
#include "game/flow/stored_level.h"
#include "platform/core/world.h"
#include "platform/store/settings_store.h"

namespace sr {

void DebugUI::OnFirstFrame() {
  // Without tuning in force there is no debug mode either.
  if (!Settings::s || !Settings::s->debugMode) gameObject().SetActive(false);
}

int DebugUI::GetLevel() {
  SettingsStore* store = world().Service<SettingsStore>();
  return store ? ReadStoredLevel(*store, world().log()) : 1;
}

void DebugUI::SetLevel(int level) {
  if (SettingsStore* store = world().Service<SettingsStore>()) store->SetInt(kLevelKey, level);
}

void DebugUI::ReloadScene() {
  world().scenes().Load(world().scenes().activeIndex());
}

void DebugUI::LoadPreviousLevel() {
  const int level = GetLevel();
  // Level 1 is the floor: the number stays there, but the scene still reloads.
  if (level >= 2) SetLevel(level - 1);
  ReloadScene();
}

void DebugUI::LoadNextLevel() {
  SetLevel(NextLevel(GetLevel()));
  ReloadScene();
}

}  // namespace sr
