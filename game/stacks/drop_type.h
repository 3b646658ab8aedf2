#pragma once

namespace sr {

// Why a plate leaves a hand stack.
enum class DropType {
  Gate = 0,      // taken by a gate or a bar table: destroyed
  Gap = 1,       // lost over a gap: left where it is; emptying the hand loses the level
  Obstacle = 2,  // knocked off by an obstacle: dropped
};

}  // namespace sr
