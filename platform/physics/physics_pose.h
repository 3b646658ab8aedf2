#pragma once

#include <algorithm>

#include "platform/physics/physics_state.h"

// Where scene matrices put things in Bullet's terms: shared by the physics world's
// registration of bodies and colliders and by its steps.
namespace sr::physics_pose {

inline constexpr float kTiny = 1e-4f;
inline constexpr float kNoCap = 1e30f;  // depenetration speeds above this are not capped

inline Vec3 ScaleOf(const Mat4& m) {
  return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
}

// `scale` is ScaleOf(m), when the caller has it already.
inline Quat RotationOf(const Mat4& m, Vec3 scale) {
  const auto column = [&](int i) { return scale[i] > 0 ? Vec3(m[i]) / scale[i] : Vec3(0); };
  return glm::normalize(glm::quat_cast(glm::mat3(column(0), column(1), column(2))));
}
inline Quat RotationOf(const Mat4& m) {
  return RotationOf(m, ScaleOf(m));
}

inline bool SameScale(Vec3 a, Vec3 b) {
  const Vec3 d = glm::abs(a - b);
  return std::max({d.x, d.y, d.z}) <= kTiny * std::max({a.x, a.y, a.z, 1.0f});
}

inline btTransform Pose(const Mat4& m, Vec3 scale) {
  return btTransform(ToBt(RotationOf(m, scale)), ToBt(Vec3(m[3])));
}
inline btTransform Pose(const Mat4& m) {
  return Pose(m, ScaleOf(m));
}

// Where a collider's shape sits in the world, given its object's matrix.
inline btTransform ColliderPose(const ColliderState& s, const Mat4& m) {
  if (s.controller) {
    // A controller's capsule always stands upright.
    const Vec3 centre = Vec3(m[3]) + RotationOf(m) * s.shape.center;
    return btTransform(btQuaternion::getIdentity(), ToBt(centre));
  }
  return btTransform(ToBt(RotationOf(m)), ToBt(Vec3(m * Vec4(s.shape.center, 1))));
}

}  // namespace sr::physics_pose
