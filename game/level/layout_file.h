#pragma once

#include <string>

#include "game/level/spawn_data.h"

namespace sr {

// A layout as a JSON file, so a level can be shared and played again: a list of items, each
// {"pos": [x, y, z], "rotation": yaw, "objectIndex": i, "value": v, "modifier": m,
// "modifierType": "Adder" | "Multiplier" | "Divider"} (the type may also be its number).
// Pieces past the generator's three templates (obstacles, ramps, gaps, ...) need no
// "modifier" or "modifierType"; they are 0 and "Adder" when left out.

// Reads the layout in `path`; `templateCount` is the number of item templates it may name.
// Empty on success. Otherwise one sentence naming the file (and the item at fault), and `out`
// is left as it was, so nothing is built from a bad file.
std::string ReadLayoutFile(const std::string& path, int templateCount, SpawnData& out);

// Writes `layout` to `path` in the form ReadLayoutFile reads. Empty on success, else one
// sentence naming the file.
std::string WriteLayoutFile(const std::string& path, const SpawnData& layout);

}  // namespace sr
