#pragma once

namespace sr {

// What one win earned, for the win panel to count up.
struct Reward {
  int plates = 0;        // carried over the finish
  int coins = 0;         // the plates became, one coin each
  int stars = 0;         // 1 to 3
  int walletBefore = 0;  // coins held before these were added
};

// Stars for keeping `kept` plates of the `best` the level's layout allowed: three for at least
// nine in ten of them, two for at least six in ten, one for any other win. Nothing to keep
// (a best of 0 or less) is kept in full.
inline constexpr int kThreeStarTenths = 9;
inline constexpr int kTwoStarTenths = 6;
int Stars(int kept, int best);

}  // namespace sr
