#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/game/level_plan.h"
#include "game/flow/game_settings.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/world.h"

namespace sr {

// Templates the tuning file names: the diamond's sparkle and its unused siblings.
std::vector<Template> EffectTemplates();

class CourseMemory;

struct LevelSceneAssets {
  const GameSettings& tuning;
  const ClipLibrary& clips;
  std::string dumpLayoutFile;
  std::function<void(const std::string&)> dumpFailed;  // see GameContentOptions
  CourseMemory* courses = nullptr;  // the chunks of the last course, for a retry's trace
};

// One attempt at a level: the track built from a layout, the runner with its two stacks, the
// following camera, music and effects, the interface and the debug panel, as `plan` says: its
// zone's look, its runner, and for a new layout whether an obstacle course, assembled from the
// level's own draws, follows the gates. A retry rebuilds the stored layout, and the course in
// it decides the runner.
void BuildLevelScene(World& world, const LevelSceneAssets& assets, LevelPlan plan);

// Sounds that came after the scene was built (a web page fetches the music once the game
// shows) take their places in the loaded level; the music starts if the level is still on,
// as it would have on the scene's first frame.
void TakeUpLateSounds(World& world, const ClipLibrary& clips);

}  // namespace sr
