#pragma once

#include "platform/render/drawable.h"
#include "platform/core/math.h"

namespace sr {

// A perspective camera at its scene object's transform, looking along its forward axis (+z).
// Screen points are pixels from the bottom-left corner of the screen, with z the distance in
// world units in front of the camera.
class Camera : public Drawable {
 public:
  Camera() : Drawable(Kind::Camera) {}
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;  // world units
  float farClipPlane = 1000;  // world units
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  // Draw the sky gradient of the render settings behind the scene; else clear to the colour.
  bool drawSky = true;

  // The first enabled camera tagged "MainCamera" in the current world, or null.
  static Camera* main();

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Mat4 ViewMatrix() const;
  // OpenGL clip space (depth -1 ... 1).
  Mat4 ProjectionMatrix() const;

  Vec3 WorldToScreenPoint(Vec3 world) const;
  // The world point at screen pixel (x, y), `z` world units in front of the camera.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
};

}  // namespace sr
