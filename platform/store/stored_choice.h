#pragma once

#include <string_view>

namespace sr {

class World;

// A player's choice kept in the settings store, and what the game makes of each state of it.
// An absent key is a fresh install's choice, `whenAbsent`. A value of another type, or outside
// min..max, is someone else's doing (a damaged disk, a hand edit, another program): the game
// takes `whenOther` and says so in the log, once a run.
struct IntChoice {
  std::string_view key;
  int whenAbsent;
  int min;
  int max;
  int whenOther;
  std::string_view otherMeans = {};  // what whenOther means to the player, for the warning
};

struct FloatChoice {
  std::string_view key;
  float whenAbsent;
  float min;
  float max;
  float whenOther;
  std::string_view otherMeans = {};
};

// The choice as the world's settings store holds it; with no store, a fresh install's. A whole
// real (3.0) counts as that integer, and an integer as a float.
int ReadChoice(World& world, const IntChoice& choice);
float ReadChoice(World& world, const FloatChoice& choice);

}  // namespace sr
