/*
 * Loads the tuning, effect templates and sounds once, then hands out scene builders that read them
 * each time a scene is built. Load comes first, and LoadLayout, if used, before the startup scene
 * runs, since that scene copies the layout into Settings for the first level to replay. The
 * builders capture this object by pointer, so it must stay in place while they can still be
 * called.
 */
#include "content/game/game_content.h"

#include "content/game/level_scene.h"
#include "content/level/obstacle_course.h"
#include "content/level/track_templates.h"
#include "content/ui/menu_scene.h"
#include "game/flow/game_manager.h"
#include "game/flow/game_settings_file.h"
#include "game/flow/settings.h"
#include "game/level/layout_file.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/ui/ui_assets.h"

namespace sr {

bool GameContent::Load(const GameContentOptions& options, Log& log, std::string& error) {
  options_ = options;
  const std::string assets = FindAssetsDir();
  if (assets.empty()) {
    error = "cannot find the game's assets folder; set STACKRUN_ASSETS or build the game first";
    return false;
  }
  if (error = LoadGameSettings(assets + "/" + std::string(kGameSettingsFile), tuning_);
      !error.empty())
    return false;
  // Filled before the tuning is resolved, because the lookup below returns pointers into this
  // vector; changing the vector later would leave such pointers dangling.
  effectTemplates_ = EffectTemplates();
  error = ResolveTemplates(tuning_, [this](std::string_view name) -> const Template* {
    for (const Template& t : effectTemplates_)
      if (t.name == name) return &t;
    return nullptr;
  });
  if (!error.empty()) return false;
  // The option only switches debugging on: without it, whatever the tuning file says stands.
  if (options.debug) tuning_.debugMode = true;
  clips_.LoadFolder(assets + "/sounds", log);
  return true;
}

bool GameContent::LoadLayout(const std::string& path, std::string& error) {
  error = ReadLayoutFile(path, kTrackTemplateCount, layout_);
  if (!error.empty()) return false;
  // Remembered now so that the first level, which replays this layout, can already look up its
  // chunks.
  courses_.Remember(layout_, ChunksIn(layout_));
  return true;
}

std::vector<Scenes::Builder> GameContent::BuildList() {
  std::vector<Scenes::Builder> list;
  list.push_back([this](World& world) { BuildStartupScene(world); });
  for (int scene = 0; scene < kLevelScenes; ++scene)
    list.push_back([this](World& world) {
      // The plan is worked out when the scene is built, not when the list is made, so each load
      // follows the level number stored at that moment.
      BuildLevelScene(world,
                      LevelSceneAssets{tuning_, clips_, options_.dumpLayoutFile,
                                       options_.dumpFailed, &courses_},
                      PlanStoredLevel(world));
    });
  return list;
}

std::vector<Scenes::Builder> GameContent::MenuBuildList() {
  std::vector<Scenes::Builder> list = BuildList();
  // Only entry 0 changes, so the level scenes keep their indices 1 to kLevelScenes.
  list.front() = [this](World& world) { BuildMenuScene(world, tuning_); };
  return list;
}

void GameContent::BuildStartupScene(World& world) {
  Settings& settings = world.CreateObject("Settings").AddComponent<Settings>();
  settings._settings = &tuning_;
  if (!layout_.empty()) {
    // A shared layout plays first, as a replay would; a win moves on to generated levels.
    settings.previousSpawnData = layout_;
    settings.shouldLoadPreviousSetup = true;
  }
  world.CreateObject("GameManager").AddComponent<GameManager>();
}

}  // namespace sr
