#pragma once

namespace sr {

class World;

// The player asked for less motion: no camera shake, no bouncing or growing title, thinner
// confetti. Read from the settings store each time, so a change applies at once.
bool ReducedMotion(World& world);

// Share of the confetti thrown while motion is reduced.
inline constexpr float kReducedConfettiShare = 0.25f;

}  // namespace sr
