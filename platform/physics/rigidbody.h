#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sr {

struct BodyState;

// How AddForce reads its vector.
enum class ForceMode {
  Force,           // newtons, spread over one physics step (scaled by the step and the mass)
  Impulse,         // newton-seconds: an instant change of momentum (scaled by the mass)
  VelocityChange,  // world units per second added at once, whatever the mass
  Acceleration,    // world units per second squared over one physics step, whatever the mass
};

// A simulated body. The colliders on its object and below (down to any nearer Rigidbody) are
// its shape. Its origin is its object's position; its centre of mass is there too.
// Flags and mass are read at every physics step, so they may be changed at any time.
// A kinematic body is moved only by code (MovePosition or its transform) and pushes dynamic
// bodies out of its way; forces do not act on it.
class Rigidbody : public Component {
 public:
  using FamilyHead = Rigidbody;
  static constexpr std::uint8_t kFamily = kRigidbodyFamily;
  static constexpr std::uint8_t kFamilies = kRigidbodyFamily;

  ~Rigidbody() override;

  bool isKinematic = false;
  bool useGravity = true;
  float mass = 1.0f;  // kilograms
  // Fastest the solver may push this body out of an overlap, world units per second.
  float maxDepenetrationVelocity = 1e32f;
  // One of a crowd of alike bodies (plates): the triggers that crowd bodies carry never
  // report each other, and a crowd body that is not kinematic meets only static solids (the
  // track it lands on), never another body: a heap of them costs nothing per pair. Read when
  // a collider joins and when the kinematic flag changes.
  bool crowd = false;

  // World units per second; zero when the world has no physics.
  Vec3 velocity() const;
  // The body's world position as the physics world holds it.
  Vec3 position() const;
  // Moves the body to `position` (world space) at the next physics step; a kinematic body
  // travels there, pushing dynamic bodies, instead of jumping.
  void MovePosition(Vec3 position);
  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  // A push away from `centre`, falling off linearly to nothing at `radius` (a radius of 0
  // pushes with full force at any distance). The direction is taken from a centre lowered by
  // `upwardsModifier`, which lifts the bodies it throws.
  void AddExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  BodyState* state_ = nullptr;  // set while the physics world holds this body
};

}  // namespace sr
