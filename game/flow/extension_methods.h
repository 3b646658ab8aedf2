#pragma once

namespace sr::ExtensionMethods {

// `value` moved linearly from the range from1..to1 onto from2..to2; no clamping, so values
// outside the first range extrapolate, and from1 == to1 divides by zero.
inline float Remap(float value, float from1, float to1, float from2, float to2) {
  return from2 + (value - from1) / (to1 - from1) * (to2 - from2);
}

}  // namespace sr::ExtensionMethods
