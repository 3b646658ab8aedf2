/*
 * Joins a component to the physics world and turns pushes and moves into requests for it. The link
 * is state_: enabling asks the world's physics service to take the body, disabling or destruction
 * gives it back. Without state_, velocity reads zero, position falls back to the transform, and
 * pushes and moves are dropped. Moves and forces are only recorded in the state here.
 */
#include "platform/physics/rigidbody.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_state.h"

namespace sr {

Rigidbody::~Rigidbody() {
  if (state_) state_->physics->RemoveBody(*this);
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* physics = world().Service<PhysicsWorld>()) physics->AddBody(*this);
}

void Rigidbody::OnDisable() {
  if (state_) state_->physics->RemoveBody(*this);
}

Vec3 Rigidbody::velocity() const {
  return state_ ? FromBt(state_->body->getLinearVelocity()) : Vec3(0);
}

Vec3 Rigidbody::position() const {
  return state_ ? FromBt(state_->body->getWorldTransform().getOrigin()) : transform().position();
}

void Rigidbody::MovePosition(Vec3 target) {
  if (!state_) return;
  // One target is kept, so a later call before the step replaces an earlier one.
  state_->moveQueued = true;
  state_->moveTarget = target;
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
  if (!state_) return;
  // The floor keeps a zero or negative mass from dividing by zero or reversing the push.
  const float m = std::max(mass, 1e-4f);
  switch (mode) {
    case ForceMode::Force:
      state_->accel += force / m;
      break;
    case ForceMode::Acceleration:
      state_->accel += force;
      break;
    case ForceMode::Impulse:
      state_->deltaV += force / m;
      break;
    case ForceMode::VelocityChange:
      state_->deltaV += force;
      break;
  }
}

void Rigidbody::AddExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
  if (!state_) return;
  const Vec3 at = position();
  const float distance = glm::length(at - centre);
  if (radius > 0 && distance > radius) return;
  // Lowering the centre tilts every push upward.
  const Vec3 away = at - (centre - Vec3(0, upwardsModifier, 0));
  const float length = glm::length(away);
  const Vec3 direction = length > 1e-6f ? away / length : kUp;
  // Distance is taken from the true centre, not the lowered one: force 100, radius 10 and distance
  // 4 give 0.6, a push of 60.
  const float falloff = radius > 0 ? 1 - distance / radius : 1;
  AddForce(direction * (force * falloff), mode);
}

}  // namespace sr
