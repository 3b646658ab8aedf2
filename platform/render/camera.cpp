#include "platform/render/camera.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/world.h"

namespace sr {

namespace {

Camera* SearchScene(World& world) {
  std::vector<Camera*> cameras;
  for (GameObject* root : world.rootObjects()) {
    cameras.clear();
    root->GetComponentsInChildren(cameras);
    for (Camera* camera : cameras)
      if (camera->enabled() && camera->gameObject().CompareTag("MainCamera")) return camera;
  }
  return nullptr;
}

}  // namespace

Camera* Camera::main() {
  World* world = World::Current();
  if (!world) return nullptr;
  Camera* found = nullptr;
  for (Drawable* live : Drawable::Live(*world, Kind::Camera)) {
    auto* camera = static_cast<Camera*>(live);
    if (!camera->gameObject().CompareTag("MainCamera")) continue;
    // Which of two comes first is the scene's order; and a camera made in the middle of a
    // scene's creation is there before it is switched on. Both are rare: search the scene.
    if (found) return SearchScene(*world);
    found = camera;
  }
  return found ? found : SearchScene(*world);
}

int Camera::pixelWidth() const {
  return std::max(1, static_cast<int>(world().input().screenSize().x));
}

int Camera::pixelHeight() const {
  return std::max(1, static_cast<int>(world().input().screenSize().y));
}

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / pixelHeight(); }

Mat4 Camera::ViewMatrix() const {
  // Our cameras look along +z with +x to the right (a left-handed view); OpenGL's eye looks
  // along -z, so the view mirrors z and the GL renderer treats clockwise faces as front.
  const Mat4 flip = glm::scale(Mat4(1.0f), Vec3(1, 1, -1));
  const Transform& t = transform();
  const Mat4 world = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  return flip * glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix() const {
  const float nearPlane = std::max(1e-4f, nearClipPlane);
  const float farPlane = std::max(nearPlane * 1.001f, farClipPlane);
  return glm::perspective(glm::radians(Clamp(fieldOfView, 1e-3f, 179.0f)), aspect(), nearPlane,
                          farPlane);
}

Vec3 Camera::WorldToScreenPoint(Vec3 point) const {
  const Vec4 eye = ViewMatrix() * Vec4(point, 1);
  const Vec4 clip = ProjectionMatrix() * eye;
  const float depth = -eye.z;
  // A point behind the camera mirrors through it; dividing by |w| keeps x and y on the
  // side they really lie, as the depth's sign tells callers.
  const float w = std::abs(clip.w) > 1e-8f ? std::abs(clip.w) : 1e-8f;
  const float x = (clip.x / w * 0.5f + 0.5f) * pixelWidth();
  const float y = (clip.y / w * 0.5f + 0.5f) * pixelHeight();
  return {x, y, depth};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Mat4 projection = ProjectionMatrix();
  const float ndcX = screen.x / pixelWidth() * 2 - 1;
  const float ndcY = screen.y / pixelHeight() * 2 - 1;
  // Point in eye space at depth z along the view axis.
  const Vec3 eye{ndcX * screen.z / projection[0][0], ndcY * screen.z / projection[1][1], -screen.z};
  return Vec3(glm::inverse(ViewMatrix()) * Vec4(eye, 1));
}

}  // namespace sr
