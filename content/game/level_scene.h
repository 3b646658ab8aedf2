#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/flow/game_settings.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/world.h"

namespace sr {

// Templates the tuning file names: the diamond's sparkle and its unused siblings.
std::vector<Template> EffectTemplates();

struct LevelSceneAssets {
  const GameSettings& tuning;
  const ClipLibrary& clips;
  std::string dumpLayoutFile;
  std::function<void(const std::string&)> dumpFailed;  // see GameContentOptions
};

// One attempt at a level: the track built from a layout, the runner with its two stacks, the
// following camera, music and effects, the interface and the debug panel. `zone` picks the
// colours of sky, fog and ground. Level scenes with a hand-made obstacle section carry the
// character runner; the others the rigid-body one.
void BuildLevelScene(World& world, const LevelSceneAssets& assets, int zone);

// Sounds that came after the scene was built (a web page fetches the music once the game
// shows) take their places in the loaded level; the music starts if the level is still on,
// as it would have on the scene's first frame.
void TakeUpLateSounds(World& world, const ClipLibrary& clips);

}  // namespace sr
