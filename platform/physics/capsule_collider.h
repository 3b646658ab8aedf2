#pragma once

#include "platform/physics/collider.h"

namespace sr {

// A capsule standing along its object's up axis.
class CapsuleCollider : public Collider {
 public:
  Vec3 center{0, 0, 0};  // local units
  float radius = 0.5f;   // local units
  float height = 2.0f;   // full height including both caps, local units

  ColliderShape shape() const override {
    return {ColliderShape::Kind::Capsule, center, {radius, height, 0}};
  }
};

}  // namespace sr
