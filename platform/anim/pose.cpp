/*
 * Names the joints and mixes one pose into another, joint by joint under a mask.
 */
#include "platform/anim/pose.h"

namespace sr {

std::string_view JointName(Joint joint) {
  // Indexed by the enum's value, so the order must match Joint exactly.
  static constexpr std::array<std::string_view, kJointCount> kNames = {
      "Hips",      "Spine",     "Head",      "UpperArmL", "LowerArmL",
      "WristL",    "UpperArmR", "LowerArmR", "WristR",    "UpperLegL",
      "LowerLegL", "FootL",     "UpperLegR", "LowerLegR", "FootR",
  };
  return kNames[static_cast<int>(joint)];
}

void BlendPose(Pose& into, const Pose& target, float weight, JointMask mask) {
  // Weights of zero or less leave the pose untouched; weights above 1 are not clamped here.
  if (weight <= 0) return;
  for (int i = 0; i < kJointCount; ++i)
    if (mask & (JointMask{1} << i))
      into.rotation[i] = RotationBlend(into.rotation[i], target.rotation[i], weight);
  if (mask & MaskOf(Joint::Hips))
    into.rootOffset = Lerp(into.rootOffset, target.rootOffset, weight);
}

}  // namespace sr
