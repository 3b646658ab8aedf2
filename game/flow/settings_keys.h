#pragma once

#include <string_view>

namespace sr {

// Settings-store keys of the steering and motion choices ("Sound" and "Haptic" belong to
// the audio components).
inline constexpr std::string_view kDragSpeedKey = "dragSpeed";          // float, steering scale
inline constexpr std::string_view kIncrementSpeedKey = "incrementSpeed";  // float, response scale
inline constexpr std::string_view kReducedMotionKey = "reducedMotion";  // int, 1 on, else off

}  // namespace sr
