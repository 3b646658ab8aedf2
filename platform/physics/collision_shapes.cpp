/*
 * Turns a collider's kind, size and scale into a Bullet shape, and lets colliders that agree on
 * all three share one. ShapeFor looks first at the last shape handed out, then in a map of weak
 * pointers, and calls BuildShape only when both fail. The colliders own the shapes: one lives as
 * long as something holds it, and the map merely remembers it.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "platform/physics/physics_state.h"

namespace sr {

namespace {

constexpr float kThinnest = 1e-4f;  // world units: no shape is built thinner

std::shared_ptr<btCollisionShape> BuildShape(const ColliderShape& shape, Vec3 scale) {
  scale = glm::abs(scale);
  switch (shape.kind) {
    case ColliderShape::Kind::Sphere: {
      const float r =
          std::max(std::abs(shape.dims.x) * std::max({scale.x, scale.y, scale.z}), kThinnest);
      return std::make_shared<btSphereShape>(r);
    }
    case ColliderShape::Kind::Capsule: {
      const float r = std::max(std::abs(shape.dims.x) * std::max(scale.x, scale.z), kThinnest);
      // Bullet's capsule height runs between the cap centres, so both radii come off: dims.y 2
      // with radius 0.5 leaves 1, and one shorter than its caps becomes a sphere.
      const float h = std::max(std::abs(shape.dims.y) * scale.y - 2 * r, 0.0f);
      return std::make_shared<btCapsuleShape>(r, h);
    }
    case ColliderShape::Kind::Box:
      break;
  }
  const Vec3 half = glm::max(glm::abs(shape.dims) * scale * 0.5f, Vec3(kThinnest));
  auto box = std::make_shared<btBoxShape>(ToBt(half));
  // Bullet's margin lies inside the box: thin plates need a thinner one.
  box->setMargin(std::min(0.04f, 0.25f * std::min({half.x, half.y, half.z})));
  return box;
}

}  // namespace

std::size_t ShapeKeyHash::operator()(const ShapeKey& key) const {
  std::size_t hash = static_cast<std::size_t>(key.kind);
  for (const float f : {key.dims.x, key.dims.y, key.dims.z, key.scale.x, key.scale.y, key.scale.z})
    hash = hash * 1000003u ^ std::hash<float>{}(f);
  return hash;
}

std::shared_ptr<btCollisionShape> PhysicsWorld::Impl::ShapeFor(const ColliderShape& shape,
                                                                Vec3 scale) {
  const ShapeKey key{shape.kind, glm::abs(shape.dims), glm::abs(scale)};
  // A pile's plates ask for the same shape one after another.
  if (key == lastShapeKey)
    if (std::shared_ptr<btCollisionShape> held = lastShape.lock()) return held;
  std::weak_ptr<btCollisionShape>& slot = shapes[key];
  std::shared_ptr<btCollisionShape> found = slot.lock();
  if (!found) {
    found = BuildShape(shape, scale);
    slot = found;
    // The limit becomes twice what survived the sweep, but at least 64: 40 live shapes give 80, 20
    // give 64.
    if (shapes.size() > shapesToKeep) {
      std::erase_if(shapes, [](const auto& entry) { return entry.second.expired(); });
      shapesToKeep = std::max<std::size_t>(64, 2 * shapes.size());
    }
  }
  lastShapeKey = key;
  lastShape = found;
  return found;
}

}  // namespace sr
