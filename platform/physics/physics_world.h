#pragma once

#include <memory>

#include "platform/core/layers.h"
#include "platform/core/math.h"
#include "platform/core/world.h"

namespace sr {

class Collider;
class Rigidbody;
class CharacterController;
class PhysicsJoint;

// Layers a ray cast tests when none are named: all but "Ignore Raycast".
inline constexpr unsigned kDefaultRaycastLayers = ~LayerMask(kIgnoreRaycastLayer);

struct RaycastHit {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  float distance = 0;  // world units from the ray's origin
  Collider* collider = nullptr;
};

// The physics of one World (Bullet underneath). It registers itself as the world's
// PhysicsWorld service and as a system; components find it through the service and do
// nothing when there is none. It must not outlive its World.
//
// One physics step: pending MovePosition targets are applied to the scene, scene transforms
// of static colliders, triggers and kinematic bodies (and of dynamic bodies moved by code)
// go into the simulation, the simulation advances, dynamic bodies write their places back
// to their transforms, and then the trigger contacts that began in this step are delivered
// in a fixed order: pairs sorted by the order in which their colliders first joined the
// physics (the earlier one's pair first, then by the other one), and within a pair the
// earlier collider's object hears of the other first.
class PhysicsWorld : public System {
 public:
  static constexpr Vec3 kGravity{0, -9.81f, 0};  // world units per second squared

  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  World& world() const { return world_; }

  void PhysicsStep(float seconds) override;

  // The nearest solid collider on a layer in `layerMask` along the ray; triggers are ignored.
  // `direction` need not be normalised; a zero direction hits nothing. Objects are where the
  // last physics step put them; colliders added since then are seen where they are now.
  bool Raycast(Vec3 origin, Vec3 direction, float maxDistance,
               unsigned layerMask = kDefaultRaycastLayers, RaycastHit* hit = nullptr) const;

  struct Impl;  // the Bullet side, private to the physics library

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class CharacterController;
  friend class PhysicsJoint;

  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void AddJoint(PhysicsJoint& joint);
  void RemoveJoint(PhysicsJoint& joint);

  World& world_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sr
