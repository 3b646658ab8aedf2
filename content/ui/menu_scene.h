#pragma once

namespace sr {

struct GameSettings;
class World;

// The name-entry menu as a scene of its own: the player's name, Go, the players who join
// while it waits, and the tutorial's prompts. Once enough players have joined it loads
// build index 1, the first level scene. `tuning` must outlive the run.
void BuildMenuScene(World& world, const GameSettings& tuning);

}  // namespace sr
