/*
 * Supplies scalar, vector, colour and rotation arithmetic that keeps no state between calls.
 * Rotations are built about kRight, kUp and kForward. FromEuler and ToEuler rely on the same axis
 * order, so a change to one must be matched in the other.
 */
#include "platform/core/math.h"

#include <algorithm>
#include <cmath>

namespace sr {

float StepToward(float a, float b, float maxDelta) {
  if (std::fabs(b - a) <= maxDelta) return b;
  return a + (b > a ? maxDelta : -maxDelta);
}

Vec3 StepToward(Vec3 a, Vec3 b, float maxDelta) {
  const Vec3 delta = b - a;
  const float distance = glm::length(delta);
  // Zero distance is tested by itself because a negative maxDelta fails the first test and would
  // lead to a division by zero.
  if (distance <= maxDelta || distance == 0.0f) return b;
  return a + delta / distance * maxDelta;
}

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
int Clamp(int v, int lo, int hi) { return std::clamp(v, lo, hi); }

Quat RotationBlend(Quat a, Quat b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Blend along the shorter arc.
  if (glm::dot(a, b) < 0.0f) b = -b;
  Quat q = a * (1.0f - t) + b * t;
  return glm::normalize(q);
}

Quat FromYaw(float degrees) { return glm::angleAxis(glm::radians(degrees), kUp); }

Quat FromEuler(Vec3 degrees) {
  const Quat qx = glm::angleAxis(glm::radians(degrees.x), kRight);
  const Quat qy = glm::angleAxis(glm::radians(degrees.y), kUp);
  const Quat qz = glm::angleAxis(glm::radians(degrees.z), kForward);
  return qy * qx * qz;
}

Vec3 ToEuler(Quat q) {
  // Inverse of FromEuler (y * x * z order).
  const Mat4 m = glm::mat4_cast(q);
  // The forward column of the matrix is (sin y cos x, -sin x, cos y cos x), which yields x here
  // and y below.
  const float sx = -m[2][1];
  const float x = std::asin(std::clamp(sx, -1.0f, 1.0f));
  float y, z;
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near x = 90 or -90 degrees, y and z turn about the same axis, so z is set to 0 and y takes
    // the whole turn.
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  // Moves negative angles up by a full turn: -30 becomes 330.
  auto wrap = [](float degrees) { return degrees < 0 ? degrees + 360.0f : degrees; };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

Quat LookRotation(Vec3 direction, Vec3 up) {
  if (glm::length(direction) < 1e-6f) return Quat(1, 0, 0, 0);
  const Vec3 forward = glm::normalize(direction);
  Vec3 right = glm::cross(up, forward);
  // With up parallel to forward the cross product vanishes, so kForward takes the place of up.
  if (glm::length(right) < 1e-6f) right = glm::cross(kForward, forward);
  right = glm::normalize(right);
  const Vec3 trueUp = glm::cross(forward, right);
  glm::mat3 basis(right, trueUp, forward);
  return glm::normalize(glm::quat_cast(basis));
}

Color HsvToRgb(float h, float s, float v) {
  h = h - std::floor(h);
  const float scaled = h * 6.0f;
  // A tiny negative hue can round to 1 above; the remainder then sends 6 to sector 0.
  const int sector = static_cast<int>(scaled) % 6;
  const float f = scaled - std::floor(scaled);
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (sector) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}

float Repeat(float value, float length) {
  // Repeat(-1, 3) gives -1 + 3 = 2; the clamp catches rounding past either end.
  return std::clamp(value - std::floor(value / length) * length, 0.0f, length);
}

}  // namespace sr
