#include "game/flow/reward.h"

#include <cstdint>

namespace sr {

int Stars(int kept, int best) {
  if (best <= 0) return 3;
  // In 64 bits: ten times a count near the int limit must not wrap.
  const std::int64_t tenths = std::int64_t{kept} * 10;
  if (tenths >= std::int64_t{best} * kThreeStarTenths) return 3;
  if (tenths >= std::int64_t{best} * kTwoStarTenths) return 2;
  return 1;
}

}  // namespace sr
