#pragma once

#include "platform/anim/pose.h"

namespace sr {

// A body motion computed from its phase time: writes the pose at `seconds` into `out`
// (every joint, so the previous content does not matter). Looping motions repeat with their
// cycle length; one-shot motions hold their last pose after their length.
using PoseClip = void (*)(float seconds, Pose& out);

// Joint conventions of the figure (rest: standing, arms and legs hanging straight down,
// facing +z with its right side at +x): a limb swings forward under a negative rotation
// about x, the spine and head lean forward under a positive one.
namespace poses {

inline constexpr float kIdleCycle = 3.0f;   // seconds of one breath
inline constexpr float kRunCycle = 0.6f;    // seconds of two strides
inline constexpr float kDanceCycle = 1.0f;  // seconds of one sway left and right
inline constexpr float kFailLength = 1.0f;  // seconds to slump onto the knees
inline constexpr float kJumpLength = 0.6f;  // seconds from take-off to landing
inline constexpr float kSitCycle = 4.0f;    // seconds of one look around while seated
inline constexpr float kCarryCycle = 0.6f;  // seconds of one bob of the trays

void Idle(float seconds, Pose& out);
void Run(float seconds, Pose& out);
void Dance(float seconds, Pose& out);
void Fail(float seconds, Pose& out);
void Jump(float seconds, Pose& out);
void Sit(float seconds, Pose& out);
// Arms held forward with the forearms level and the back upright, as if carrying a tray in
// each hand; for a layer over the body motions that moves the arms and spine (kCarryJoints).
void Carry(float seconds, Pose& out);

}  // namespace poses
}  // namespace sr
