#pragma once

#include <vector>

namespace sr {

class Image;
class RewardCountUp;
class Text;
class Transform;
class World;

// The win panel's reward under its praise caption `feedback`: the plates carried over the
// finish turning into coins, and the wallet's total below, counted up by the RewardCountUp it
// returns, which also lights the ribbon's `stars` and words the `praise` by them.
RewardCountUp& BuildRewardBlock(World& world, Transform& feedback, Text& praise,
                                const std::vector<Image*>& stars);

}  // namespace sr
