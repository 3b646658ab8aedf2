#pragma once

#include <string_view>

namespace sr {

// The layer table shared by the scenes and the physics masks.
inline constexpr int kDefaultLayer = 0;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kUiLayer = 5;
inline constexpr int kGapLayer = 6;
inline constexpr int kGroundLayer = 7;
inline constexpr int kPlayerLayer = 8;
inline constexpr int kLayerCount = 32;

// The index of a named layer, or -1 when no layer has that name.
int LayerFromName(std::string_view name);
std::string_view LayerName(int layer);
constexpr unsigned LayerMask(int layer) { return 1u << layer; }

}  // namespace sr
