#pragma once

#include <string_view>

#include "platform/store/stored_choice.h"

namespace sr {

// Settings-store keys of the steering and motion choices ("Sound" and "Haptic" belong to
// the audio components).
inline constexpr std::string_view kDragSpeedKey = "dragSpeed";          // float, steering scale
inline constexpr std::string_view kIncrementSpeedKey = "incrementSpeed";  // float, response scale
inline constexpr std::string_view kReducedMotionKey = "reducedMotion";  // int, 1 on, else off

// The steering scales a player may choose, x the tuned speeds: the sliders offer these, and a
// stored scale outside them is not applied. Much slower would all but freeze the steering, much
// faster throw the runner across the lane in one tick.
inline constexpr float kMinSteeringScale = 0.5f;
inline constexpr float kMaxSteeringScale = 2.0f;

inline constexpr FloatChoice kDragSpeedChoice{kDragSpeedKey, 1, kMinSteeringScale,
                                              kMaxSteeringScale, 1, "the tuned steering"};
inline constexpr FloatChoice kIncrementSpeedChoice{kIncrementSpeedKey, 1, kMinSteeringScale,
                                                   kMaxSteeringScale, 1, "the tuned response"};
inline constexpr IntChoice kReducedMotionChoice{kReducedMotionKey, 0, 0, 1, 0, "full motion"};

}  // namespace sr
