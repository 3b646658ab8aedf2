#pragma once

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sr {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Linear RGBA, each channel in [0, 1].
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

inline constexpr Vec3 kForward{0, 0, 1};
inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};

// b when |b - a| <= maxDelta, else a moved by maxDelta toward b.
float StepToward(float a, float b, float maxDelta);
Vec3 StepToward(Vec3 a, Vec3 b, float maxDelta);
// a + (b - a) * t with t clamped to [0, 1].
float Lerp(float a, float b, float t);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
Color Lerp(Color a, Color b, float t);
float Clamp(float v, float lo, float hi);
int Clamp(int v, int lo, int hi);
// Normalised linear blend of two rotations, t clamped to [0, 1].
Quat RotationBlend(Quat a, Quat b, float t);
// Yaw in degrees about the vertical axis.
Quat FromYaw(float degrees);
// Euler angles in degrees, applied z, then x, then y.
Quat FromEuler(Vec3 degrees);
Vec3 ToEuler(Quat q);
// A rotation whose forward axis points along direction, with up as close to `up` as it can be.
Quat LookRotation(Vec3 direction, Vec3 up = kUp);
// Hue, saturation and value in [0, 1] to an opaque colour.
Color HsvToRgb(float h, float s, float v);
// Floating-point remainder that keeps the sign of the divisor (a repeating pattern).
float Repeat(float value, float length);

}  // namespace sr
