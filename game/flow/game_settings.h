#pragma once

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/world.h"

namespace sr {

// The game's tuning values, authored in assets/game_settings.json and read by everything
// through `Settings::s`.
struct GameSettings {
  // Names of three settings-store keys; only the name-entry menu uses them.
  struct StaticKeys {
    std::string levelCount;
    std::string gemCount;
    std::string playerName;
  };

  bool debugMode = false;        // off: the debug level controls hide themselves
  bool shouldUseLoader = false;  // on: the title panel shows at the first level start of a run
  bool rainbowStack = false;     // on: held plates are painted along a hue gradient
  float playerSpeed = 0;         // authored; nothing reads it
  float playerAcceleration = 0;  // authored; nothing reads it
  float jumpHeight = 0;          // authored; nothing reads it
  Color positiveColor;           // gains: table plates, a gate's collect area after a gain
  Color negativeColor;           // losses: table plates, collect areas, bar-table floors
  // A checkpoint passed with every plate kept, and one passed with some lost.
  Color activeColor;
  Color semiActiveColor;
  std::vector<std::string> failOutcomeText;  // authored; nothing reads it
  std::vector<std::string> winOutcomeText;   // authored; nothing reads it
  // Templates by name: the file gives each name, the content fills in `build` (see
  // ResolveTemplates in game_settings_file.h).
  Template diamondParticle;     // the burst where a diamond is collected
  Template collectionParticle;  // authored; nothing reads it
  Template feedbackTemplate;    // authored; nothing reads it
  StaticKeys staticKeys;
};

}  // namespace sr
