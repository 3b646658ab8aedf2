#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace sr {

// The game's one random source. The same seed gives the same run.
class Random {
 public:
  explicit Random(std::uint64_t seed);
  static std::uint64_t SystemSeed();

  void Seed(std::uint64_t seed);
  // A stream of its own for `purpose`, seeded from this one's state, which it leaves as it was:
  // what this stream draws next does not move when new content draws from the fork.
  Random Fork(std::uint64_t purpose) const;
  // Integer in [min, maxExclusive); min when the range is empty.
  int Range(int min, int maxExclusive);
  // Float in [min, max], both bounds included.
  float Range(float min, float max);
  // Float in [0, 1], both bounds included.
  float Value();
  // A point inside the circle of radius 1.
  Vec2 InsideUnitCircle();

 private:
  std::uint64_t Next();
  std::uint64_t state_[4];
};

}  // namespace sr
