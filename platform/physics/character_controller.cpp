#include "platform/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_state.h"

namespace sr {

namespace {

enum class Pass { Up, Side, Down };

struct Leg {
  float skin;       // world units kept free around the capsule
  float walkableY;  // least upward part of a normal the capsule can walk on
  float footY;      // height of the bottom cap's centre above the capsule's centre (negative)
  float stepTop;    // world height above which whatever the capsule meets is a wall
};

// One leg of a move: sweeps and slides along what it meets, keeping clear of it.
Vec3 Slide(PhysicsWorld::Impl& impl, const ColliderState& self, Vec3 at, Vec3 motion, Pass pass,
           const Leg& leg, bool& grounded) {
  const float skin = leg.skin;
  for (int i = 0; i < 4; ++i) {
    const float length = glm::length(motion);
    if (length < 1e-6f) break;
    const Vec3 direction = motion / length;
    const SweepHit hit = impl.Sweep(self, at, at + direction * (length + skin));
    if (hit.fraction >= 1) return at + motion;
    const float travel = std::max(0.0f, hit.fraction * (length + skin) - skin);
    at += direction * travel;
    Vec3 normal = hit.normal;
    const bool walkable = normal.y >= leg.walkableY && hit.point.y <= leg.stepTop;
    // Coming down onto an edge under the bottom cap is standing on it too, when the edge is
    // no higher than a step.
    const bool edge = hit.point.y <= at.y + leg.footY + 1e-3f && hit.point.y <= leg.stepTop;
    if (pass == Pass::Down && (walkable || edge)) {
      grounded = true;
      break;
    }
    if (pass == Pass::Up) break;
    if (pass == Pass::Side && !walkable) {
      // Walls turn the move aside, never up.
      normal.y = 0;
      const float flat = glm::length(normal);
      if (flat < 1e-4f) break;
      normal /= flat;
    }
    const Vec3 rest = direction * (length - travel);
    motion = rest - normal * glm::dot(rest, normal);
  }
  return at;
}

}  // namespace

void CharacterController::Move(Vec3 displacement) {
  Transform& t = transform();
  PhysicsWorld* physics = state_ ? state_->physics : nullptr;
  if (physics) physics->impl_->Refresh(*state_);
  if (!physics || !detectCollisions) {
    t.SetPosition(t.position() + displacement);
    grounded_ = false;
    if (physics) physics->impl_->PushCollider(*state_, t.localToWorld());
    return;
  }
  PhysicsWorld::Impl& impl = *physics->impl_;
  impl.RefreshFresh();
  const ColliderState& self = *state_;
  const Vec3 offset = t.rotation() * center;
  Vec3 at = t.position() + offset;

  // Start clear of anything that moved into the capsule since the last move.
  for (int i = 0; i < 4; ++i) {
    const Vec3 push = impl.Penetration(self, at);
    if (glm::length(push) < 1e-5f) break;
    at += push * 1.01f;
  }

  const ColliderShape capsule = shape();
  const float radius = capsule.dims.x;
  const float footY = -std::max(capsule.dims.y / 2 - radius, 0.0f);
  const float rise = std::max(displacement.y, 0.0f);
  Leg leg;
  leg.skin = std::max(skinWidth, 1e-3f);
  leg.walkableY = std::cos(glm::radians(Clamp(slopeLimit, 0.0f, 90.0f))) - 1e-4f;
  leg.footY = footY;
  leg.stepTop = at.y + footY - radius + std::max(stepOffset, 0.0f) + rise;
  const Vec3 side(displacement.x, 0, displacement.z);
  const float fall = std::max(-displacement.y, 0.0f);
  // Walking lifts the capsule by the step height first and sets it down after, so that
  // ledges lower than that are climbed instead of blocking.
  const float lift = grounded_ && glm::length(side) > 1e-6f ? std::max(stepOffset, 0.0f) : 0.0f;

  bool grounded = false;
  const float startY = at.y;
  at = Slide(impl, self, at, Vec3(0, rise + lift, 0), Pass::Up, leg, grounded);
  const float lifted = std::max(0.0f, at.y - startY - rise);
  at = Slide(impl, self, at, side, Pass::Side, leg, grounded);
  at = Slide(impl, self, at, Vec3(0, -(fall + lifted), 0), Pass::Down, leg, grounded);
  grounded_ = grounded;

  t.SetPosition(at - offset);
  impl.PushCollider(*state_, t.localToWorld());
}

}  // namespace sr
