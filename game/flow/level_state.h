#pragma once

#include <ostream>
#include <string_view>

namespace sr {

// Where one level attempt is.
enum class LevelState {
  Intro = 0,     // built, waiting for the first touch
  Playing = 1,   // running
  LevelEnd = 2,  // the runner has entered the level end
  Won = 3,
  Lost = 4,
};

// "Intro", "Playing", "LevelEnd", "Won", "Lost".
std::string_view NameOf(LevelState state);

inline std::ostream& operator<<(std::ostream& out, LevelState state) {
  return out << NameOf(state);
}

}  // namespace sr
