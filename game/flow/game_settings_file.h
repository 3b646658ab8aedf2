#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/flow/game_settings.h"

namespace sr {

// The tuning file's place: kGameSettingsFile in the assets folder (FindAssetsDir).
inline constexpr std::string_view kGameSettingsFile = "game_settings.json";

// Reads the tuning file into `out`. Every field must be there with
// a value of its type; otherwise the result is one sentence naming the file and the field, and
// `out` is left as it was. Empty on success. Templates arrive as names only.
std::string LoadGameSettings(const std::string& path, GameSettings& out);

// Gives each template named by the tuning file its build from `find` (null for an unknown
// name). Empty on success, else one sentence naming the field and the template.
std::string ResolveTemplates(GameSettings& settings,
                             const std::function<const Template*(std::string_view)>& find);

}  // namespace sr
