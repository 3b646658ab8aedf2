#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/math.h"

namespace sr {

// The joints of the low-poly figure, parents before children.
enum class Joint : std::uint8_t {
  Hips,
  Spine,
  Head,
  UpperArmL,
  LowerArmL,
  WristL,
  UpperArmR,
  LowerArmR,
  WristR,
  UpperLegL,
  LowerLegL,
  FootL,
  UpperLegR,
  LowerLegR,
  FootR,
};
inline constexpr int kJointCount = 15;

// The scene-object name of a joint: "Hips", "Spine", "Head", "UpperArmL", ..., "FootR".
std::string_view JointName(Joint joint);

// A set of joints a layer is allowed to move.
using JointMask = std::uint32_t;
inline constexpr JointMask MaskOf(Joint joint) {
  return JointMask{1} << static_cast<int>(joint);
}
inline constexpr JointMask kAllJoints = (JointMask{1} << kJointCount) - 1;
inline constexpr JointMask kArmJoints = MaskOf(Joint::UpperArmL) | MaskOf(Joint::LowerArmL) |
                                        MaskOf(Joint::WristL) | MaskOf(Joint::UpperArmR) |
                                        MaskOf(Joint::LowerArmR) | MaskOf(Joint::WristR);
// The arms and the spine they hang from: what holds a tray steady.
inline constexpr JointMask kCarryJoints = kArmJoints | MaskOf(Joint::Spine);

// One sample of a body motion: each joint's rotation relative to its rest rotation, and the
// figure root's offset from its rest position (the hop of a jump, the drop of a fall).
struct Pose {
  std::array<Quat, kJointCount> rotation;
  Vec3 rootOffset{0, 0, 0};

  Pose() { rotation.fill(Quat(1, 0, 0, 0)); }
  Quat& operator[](Joint joint) { return rotation[static_cast<int>(joint)]; }
  const Quat& operator[](Joint joint) const { return rotation[static_cast<int>(joint)]; }
};

// `into` moves toward `target` by `weight` in [0, 1] on the joints of `mask`; the root offset
// follows only when the mask holds the hips.
void BlendPose(Pose& into, const Pose& target, float weight, JointMask mask = kAllJoints);

}  // namespace sr
