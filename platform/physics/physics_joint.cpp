/*
 * Records how two bodies are placed at rest and registers the joint with the physics world while
 * it is enabled; the constraint itself is formed later, in the physics step.
 */
#include "platform/physics/physics_joint.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_state.h"

namespace sr {

PhysicsJoint::~PhysicsJoint() {
  if (state_) state_->physics->RemoveJoint(*this);
}

void PhysicsJoint::Connect(Rigidbody& body) {
  connectedBody = Ref<Rigidbody>(body);
  const Transform& other = body.transform();
  const Vec3 anchorInWorld = transform().TransformPoint(anchor);
  const Quat otherRotation = other.rotation();
  // Rotation and translation are undone but not scale, so the anchor stays in world units.
  connectedAnchor = glm::inverse(otherRotation) * (anchorInWorld - other.position());
  restRotation = glm::normalize(glm::inverse(otherRotation) * transform().rotation());
}

bool PhysicsJoint::holding() const {
  return state_ && state_->inWorld;
}

void PhysicsJoint::OnEnable() {
  if (PhysicsWorld* physics = world().Service<PhysicsWorld>()) physics->AddJoint(*this);
}

void PhysicsJoint::OnDisable() {
  if (state_) state_->physics->RemoveJoint(*this);
}

}  // namespace sr
