#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/game/course_memory.h"
#include "game/flow/game_settings.h"
#include "game/level/spawn_data.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/scenes.h"

namespace sr {

class Log;

struct GameContentOptions {
  bool debug = false;          // show the debug level controls whatever the tuning says
  std::string dumpLayoutFile;  // write every layout that is built here
  // Told why, when a layout could not be written there; without it the log warns.
  std::function<void(const std::string&)> dumpFailed;
};

// The authored game: the tuning asset, the sounds, the templates and the build list.
// It outlives every scene, so the scenes may point into it.
class GameContent {
 public:
  // Reads the tuning file and the sounds. Nothing half-loaded: on any problem it returns
  // false with one sentence in `error`.
  bool Load(const GameContentOptions& options, Log& log, std::string& error);
  // A shared layout to play first instead of a generated one; false with one sentence
  // naming the file and the item when it cannot be used.
  bool LoadLayout(const std::string& path, std::string& error);

  // Scene 0 starts the run; scenes 1 to kLevelScenes are level scenes, each able to build any
  // level: the stored level number decides what it holds.
  std::vector<Scenes::Builder> BuildList();
  // The same list with the name-entry menu in place of scene 0: the menu is no level, and
  // its race starts in scene 1.
  std::vector<Scenes::Builder> MenuBuildList();
  static constexpr int kLevelScenes = 7;

  const GameSettings& tuning() const { return tuning_; }
  const ClipLibrary& clips() const { return clips_; }
  // Sounds that arrive during the run join here (see TakeUpLateSounds).
  ClipLibrary& clips() { return clips_; }

 private:
  void BuildStartupScene(World& world);

  GameContentOptions options_;
  GameSettings tuning_;
  ClipLibrary clips_;
  SpawnData layout_;
  CourseMemory courses_;
  std::vector<Template> effectTemplates_;
};

}  // namespace sr
