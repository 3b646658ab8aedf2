#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/ui/sprite_atlas.h"

namespace sr {

// The game's icons and pictures, drawn here as signed-distance shapes so nothing is
// downloaded. Names:
//   "coin", "hand", "sound_on", "sound_off", "vibration_on", "vibration_off",
//   "star", "star_burst", "badge", "confetti_square", "confetti_circle", "confetti_triangle",
//   "confetti_strip", "glow", "circle", "ring", "rounded_panel", "arrow", "check", "cross",
//   "white".
// Pictures meant to be tinted (confetti, glow, circle, ring, panel, arrow, white) are white.
std::vector<std::pair<std::string, Picture>> PaintGameSprites();

// The app icon a phone shows for the installed game, `size` pixels square: two stacks of
// plates over the title screen's sky and sea. `fullBleed` fills the whole square (a launcher
// crops it to its own shape); otherwise it is a rounded tile on transparency.
Picture PaintAppIcon(int size, bool fullBleed);

}  // namespace sr
