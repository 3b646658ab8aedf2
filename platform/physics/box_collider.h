#pragma once

#include "platform/physics/collider.h"

namespace sr {

class BoxCollider : public Collider {
 public:
  Vec3 center{0, 0, 0};  // local units
  Vec3 size{1, 1, 1};    // full edge lengths, local units

  ColliderShape shape() const override { return {ColliderShape::Kind::Box, center, size}; }
};

}  // namespace sr
