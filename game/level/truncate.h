#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace sr {

// Truncation toward zero, as the plate rules count, but saturating instead of overflowing: an
// amount too large for an int gives the largest int, and NaN (a division by zero) gives 0.
inline std::int64_t TruncateWide(float value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<float>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<float>(INT_MIN)) return INT_MIN;
  return static_cast<std::int64_t>(value);
}

inline int ClampToInt(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

inline int TruncateToInt(float value) {
  return ClampToInt(TruncateWide(value));
}

}  // namespace sr
