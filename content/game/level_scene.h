#pragma once

#include <string>
#include <vector>

#include "game/flow/game_settings.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/world.h"

namespace sr {

// Templates the tuning file names: the diamond's sparkle and its unused siblings.
std::vector<Template> EffectTemplates();
// Gate, diamond and bar table: the templates a layout's objectIndex picks from.
inline constexpr std::size_t kItemTemplateCount = 3;

struct LevelSceneAssets {
  const GameSettings& tuning;
  const ClipLibrary& clips;
  std::string dumpLayoutFile;
};

// One attempt at a level: the track built from a layout, the runner with its two stacks, the
// following camera, music and effects, the interface and the debug panel. `zone` picks the
// colours of sky, fog and ground.
void BuildLevelScene(World& world, const LevelSceneAssets& assets, int zone);

}  // namespace sr
