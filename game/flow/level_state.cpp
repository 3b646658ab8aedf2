/*
 * Gives each level state a fixed name for traces and streams.
 */
#include "game/flow/level_state.h"

namespace sr {

std::string_view NameOf(LevelState state) {
  switch (state) {
    case LevelState::Intro:
      return "Intro";
    case LevelState::Playing:
      return "Playing";
    case LevelState::LevelEnd:
      return "LevelEnd";
    case LevelState::Won:
      return "Won";
    case LevelState::Lost:
      return "Lost";
  }
  // Reached only by a value that matches none of the enumerators.
  return "Unknown";
}

}  // namespace sr
