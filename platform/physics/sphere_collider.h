#pragma once

#include "platform/physics/collider.h"

namespace sr {

class SphereCollider : public Collider {
 public:
  Vec3 center{0, 0, 0};  // local units
  float radius = 0.5f;   // local units

  ColliderShape shape() const override {
    return {ColliderShape::Kind::Sphere, center, {radius, 0, 0}};
  }
};

}  // namespace sr
