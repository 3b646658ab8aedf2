#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sr {

class Rigidbody;
struct ColliderState;

// The shape a collider gives the physics world, in its object's local space (scaled by the
// object's world scale). Box: `dims` is the full size. Sphere: dims.x is the radius.
// Capsule (vertical): dims.x is the radius, dims.y the full height, caps included.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  Vec3 center{0, 0, 0};
  Vec3 dims{1, 1, 1};
  bool operator==(const ColliderShape&) const = default;
};

// A solid shape or a trigger volume on a scene object. Its tag is its object's tag.
// A collider on an object with a Rigidbody on it or up its parents is part of that body;
// otherwise it is static and follows its object's transform.
// Trigger contacts: a trigger reports, once per touch, every collider it starts overlapping
// (exact shapes, not bounds) to the components of both objects, after the physics step.
// One side of the pair must move with a Rigidbody or be a CharacterController, so two static
// volumes never report each other.
class Collider : public Component {
 public:
  using FamilyHead = Collider;
  static constexpr std::uint8_t kFamily = kColliderFamily;
  static constexpr std::uint8_t kFamilies = kColliderFamily;

  ~Collider() override;

  // A trigger blocks nothing and ray casts pass through it; it only reports contacts.
  bool isTrigger = false;

  // The body this collider moves with, or null for a static collider.
  Rigidbody* attachedRigidbody() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  virtual ColliderShape shape() const = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class CharacterController;
  ColliderState* state_ = nullptr;  // set while the physics world holds this collider
  std::uint32_t serial_ = 0;        // order of first registration: the order of contacts
};

}  // namespace sr
