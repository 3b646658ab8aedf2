/*
 * Maps layer indices to names and back through one table built at compile time, where slots
 * without a name stay empty.
 */
#include "platform/core/layers.h"

#include <array>

namespace sr {
namespace {

constexpr std::array<std::string_view, kLayerCount> kNames = [] {
  std::array<std::string_view, kLayerCount> names{};
  names[kDefaultLayer] = "Default";
  names[1] = "TransparentFX";
  names[kIgnoreRaycastLayer] = "Ignore Raycast";
  names[4] = "Water";
  names[kUiLayer] = "UI";
  names[kGapLayer] = "Gap";
  names[kGroundLayer] = "Ground";
  names[kPlayerLayer] = "Player";
  return names;
}();

}  // namespace

int LayerFromName(std::string_view name) {
  // An empty name would otherwise match the first unnamed slot, index 3.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (kNames[i] == name) return i;
  return -1;
}

std::string_view LayerName(int layer) {
  return layer >= 0 && layer < kLayerCount ? kNames[layer] : std::string_view{};
}

}  // namespace sr
