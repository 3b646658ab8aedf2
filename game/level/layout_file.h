#pragma once

#include <cstddef>
#include <string>

#include "game/level/spawn_data.h"

namespace sr {

// What a layout file may hold: far beyond any generated level, near enough that the level
// still builds at once and plays smoothly. Beyond them the file is refused.
inline constexpr std::size_t kMostLayoutItems = 200;  // a generated level has about 40
inline constexpr std::size_t kMostLayoutFileBytes = 4 * 1024 * 1024;

// The range one number of an item may take.
struct LayoutLimit {
  const char* name;
  double lowest;
  double highest;
};

// Position along each axis, world units: the track is about 10 wide and starts at 0; a run to
// z 2000 takes under three minutes.
inline constexpr LayoutLimit kPositionLimits[3] = {
    {"x", -50, 50}, {"y", -50, 50}, {"z", -100, 2000}};
inline constexpr LayoutLimit kYawLimit{"rotation", -720, 720};      // degrees
inline constexpr LayoutLimit kAmountLimit{"amount", -100, 100};     // plates, or a factor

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
