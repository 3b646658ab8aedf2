/*
 * Keeps a collider registered with the physics world while it is enabled; state_ tells whether
 * there is a registration to remove.
 */
#include "platform/physics/collider.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_state.h"

namespace sr {

Collider::~Collider() {
  if (state_) state_->physics->RemoveCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  // While registered, the body comes from the physics state; otherwise the parents are searched.
  if (state_) return state_->body ? state_->body->owner : nullptr;
  return gameObject().GetComponentInParent<Rigidbody>();
}

const std::string& Collider::tag() const {
  return gameObject().tag();
}

bool Collider::CompareTag(std::string_view tag) const {
  return gameObject().CompareTag(tag);
}

void Collider::OnEnable() {
  if (PhysicsWorld* physics = world().Service<PhysicsWorld>()) physics->AddCollider(*this);
}

void Collider::OnDisable() {
  if (state_) state_->physics->RemoveCollider(*this);
}

}  // namespace sr
