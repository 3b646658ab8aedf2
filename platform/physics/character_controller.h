#pragma once

#include "platform/physics/collider.h"

namespace sr {

// A vertical capsule moved by code: Move slides it along what it meets, climbs steps up to
// `stepOffset` and reports whether it stood on ground. Gravity is the caller's business.
// It is a collider itself: triggers report it, and dynamic bodies bump into it.
class CharacterController : public Collider {
 public:
  using FamilyHead = CharacterController;
  static constexpr std::uint8_t kFamily = kControllerFamily;
  static constexpr std::uint8_t kFamilies = Collider::kFamilies | kControllerFamily;

  float radius = 0.5f;       // world units
  float height = 2.0f;       // full height including both caps, world units
  Vec3 center{0, 0, 0};      // capsule centre relative to the object's position, local units
  float stepOffset = 0.3f;   // tallest ledge it walks up, world units
  float skinWidth = 0.08f;   // gap kept between the capsule and what it touches, world units
  float slopeLimit = 45.0f;  // steepest ground it stands on, degrees
  // Off: Move passes through everything, and nothing (triggers included) meets the capsule.
  bool detectCollisions = true;

  // Moves the object by `displacement` (world units) and resolves collisions on the way.
  // With no physics world the object just moves by the displacement.
  void Move(Vec3 displacement);
  // Whether the last Move ended standing on ground.
  bool isGrounded() const { return grounded_; }

  ColliderShape shape() const override {
    return {ColliderShape::Kind::Capsule, center, {radius, height, 0}};
  }

 private:
  bool grounded_ = false;
};

}  // namespace sr
