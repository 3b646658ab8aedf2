/*
 * Builds Bullet constraints from joints and keeps them in step with the bodies they tie. AddJoint
 * only registers a joint; SyncJoints, run in the physics step between the body sync and the
 * simulation, forms its constraint or takes it out. A constraint refers to both Bullet bodies, so
 * DropJointsOf has to run before a body's state is freed.
 */
#include "platform/core/game_object.h"
#include "platform/physics/physics_state.h"

namespace sr {

namespace {

// A frame whose `primary` axis (Bullet's hinge axis is z, its cone axis x) lies along `axis`.
Quat FrameAlong(Vec3 axis, Vec3 primary) {
  const float length = glm::length(axis);
  // An axis of almost no length gets the identity frame instead of a division by zero.
  return length > 1e-6f ? Quat(primary, axis / length) : Quat(1, 0, 0, 0);
}

btTransform Frame(Quat rotation, Vec3 origin) {
  return btTransform(ToBt(rotation), ToBt(origin));
}

std::unique_ptr<btTypedConstraint> BuildConstraint(const PhysicsJoint& joint, btRigidBody& a,
                                                   btRigidBody& b) {
  const Transform& own = joint.transform();
  const Quat ownRotation = own.rotation();
  // The scale stays in, because Bullet's bodies carry none: an anchor 1 unit out on an object
  // scaled by 2 gives a pivot 2 units out.
  const Vec3 pivotA =
      glm::inverse(ownRotation) * (own.TransformPoint(joint.anchor) - own.position());
  const Vec3 pivotB = joint.connectedAnchor;
  switch (joint.kind()) {
    case PhysicsJoint::Kind::Ball:
      return std::make_unique<btPoint2PointConstraint>(a, b, ToBt(pivotA), ToBt(pivotB));
    case PhysicsJoint::Kind::Hinge: {
      const auto& hinge = static_cast<const HingeJoint&>(joint);
      const Quat frame = FrameAlong(joint.axis, {0, 0, 1});
      // Turning the second frame by the rest rotation makes both frames coincide at rest, so the
      // limits count from there.
      auto constraint = std::make_unique<btHingeConstraint>(
          a, b, Frame(frame, pivotA), Frame(joint.restRotation * frame, pivotB));
      constraint->setLimit(glm::radians(hinge.lowerLimit), glm::radians(hinge.upperLimit));
      return constraint;
    }
    case PhysicsJoint::Kind::Cone: {
      const auto& cone = static_cast<const ConeJoint&>(joint);
      const Quat frame = FrameAlong(joint.axis, {1, 0, 0});
      auto constraint = std::make_unique<btConeTwistConstraint>(
          a, b, Frame(frame, pivotA), Frame(joint.restRotation * frame, pivotB));
      const float swing = glm::radians(cone.swingLimit);
      constraint->setLimit(swing, swing, glm::radians(cone.twistLimit));
      return constraint;
    }
  }
  return nullptr;
}

}  // namespace

void PhysicsWorld::AddJoint(PhysicsJoint& joint) {
  if (joint.state_) return;
  auto state = std::make_unique<JointState>();
  state->owner = &joint;
  state->physics = this;
  state->slot = impl_->joints.size();
  joint.state_ = state.get();
  impl_->joints.push_back(std::move(state));
}

void PhysicsWorld::RemoveJoint(PhysicsJoint& joint) {
  JointState* state = joint.state_;
  if (!state) return;
  Impl& impl = *impl_;
  impl.Unform(*state);
  joint.state_ = nullptr;
  const std::size_t slot = state->slot;
  // The last joint fills the hole; if this is the last, it moves onto itself and pop_back frees
  // it.
  impl.joints[slot] = std::move(impl.joints.back());
  impl.joints[slot]->slot = slot;
  impl.joints.pop_back();
}

void PhysicsWorld::Impl::Unform(JointState& j) {
  if (!j.inWorld) return;
  dynamics.removeConstraint(j.constraint.get());
  j.inWorld = false;
}

void PhysicsWorld::Impl::DropJointsOf(const BodyState& body) {
  for (auto& j : joints) {
    if (j->a != &body && j->b != &body) continue;
    Unform(*j);
    // Destroyed, not just taken out, since it refers to a Bullet body about to go.
    j->constraint.reset();
    j->a = nullptr;
    j->b = nullptr;
  }
}

void PhysicsWorld::Impl::SyncJoints() {
  for (auto& entry : joints) {
    JointState& j = *entry;
    const Rigidbody* own = j.owner->gameObject().GetComponent<Rigidbody>();
    const Rigidbody* other = j.owner->connectedBody.get();
    BodyState* a = own ? own->state_ : nullptr;
    BodyState* b = other ? other->state_ : nullptr;
    const bool holds =
        a && b && a != b && a->inWorld && b->inWorld && (!a->kinematic || !b->kinematic);
    if (!holds) {
      // The constraint is kept: if the same two bodies qualify again, as when one stops being
      // kinematic, it is simply added back.
      Unform(j);
      continue;
    }
    if (j.a != a || j.b != b || !j.constraint) {
      Unform(j);
      j.constraint = BuildConstraint(*j.owner, *a->body, *b->body);
      j.a = a;
      j.b = b;
    }
    if (!j.inWorld) {
      dynamics.addConstraint(j.constraint.get(), true);
      j.inWorld = true;
    }
  }
}

}  // namespace sr
