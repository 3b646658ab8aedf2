/*
 * Switches a rig between kinematic bodies without gravity and free bodies that fall. The first
 * frame collects the bodies, colliders and animator that the later calls work on, then puts the
 * rig in its inert state. The parent collider is on while the rig's colliders are off, and the
 * reverse.
 */
#include "game/runner/ragdoll_controller.h"

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace sr {

namespace {

constexpr float kMaxDepenetration = 10;  // world units per second
const Vec3 kFallImpulse{0, 0, 10};       // newton-seconds: the stumble carries the body forward
constexpr float kPushForce = 10;         // newton-seconds at the centre of a push
constexpr float kPushRadius = 10;        // world units
constexpr float kPushLift = 0.8f;        // world units the push's centre is lowered by

}  // namespace

void RagdollController::OnFirstFrame() {
  std::vector<Rigidbody*> bodies;
  gameObject().GetComponentsInChildren(bodies);
  for (Rigidbody* body : bodies) rigidbodies.emplace_back(body);
  std::vector<Collider*> shapes;
  gameObject().GetComponentsInChildren(shapes, true);
  for (Collider* shape : shapes) colliders.emplace_back(shape);
  animator = Ref<Animator>(gameObject().GetComponent<Animator>());
  parentCollider = Ref<Collider>(gameObject().GetComponentInParent<Collider>());
  // Called directly rather than through SetRagdoll, so the starting state emits no trace event.
  DeactivateRagdoll();
  ragdollActive = false;
}

// The current state is not compared, so a second call with true gives every body kFallImpulse
// again.
void RagdollController::SetRagdoll(bool active) {
  if (active)
    ActivateRagdoll();
  else
    DeactivateRagdoll();
  ragdollActive = active;
  world().trace().Emit("ragdoll", {{"object", gameObject().name()}, {"active", active}});
}

void RagdollController::ActivateRagdoll() {
  for (const Ref<Rigidbody>& ref : rigidbodies) {
    Rigidbody* body = ref.get();
    if (!body) continue;
    body->isKinematic = false;
    body->useGravity = true;
    // Colliders switched on while they overlap get pushed apart by the solver; this caps the speed
    // of that push.
    body->maxDepenetrationVelocity = kMaxDepenetration;
    // An impulse is divided by mass: 10 newton-seconds give a 2 kg body 5 units per second.
    body->AddForce(kFallImpulse, ForceMode::Impulse);
  }
  for (const Ref<Collider>& collider : colliders)
    if (Collider* c = collider.get()) c->SetEnabled(true);
  if (Collider* own = parentCollider.get()) own->SetEnabled(false);
  if (Animator* a = animator.get()) world().Destroy(*a);
}

void RagdollController::DeactivateRagdoll() {
  for (const Ref<Rigidbody>& ref : rigidbodies) {
    if (Rigidbody* body = ref.get()) {
      body->isKinematic = true;
      body->useGravity = false;
    }
  }
  for (const Ref<Collider>& collider : colliders)
    if (Collider* c = collider.get()) c->SetEnabled(false);
  // Done after the loop, so this collider ends up enabled even if it is also in the list.
  if (Collider* own = parentCollider.get()) own->SetEnabled(true);
  if (Animator* a = animator.get()) a->SetEnabled(true);
}

// Forces do not move kinematic bodies, so a push shows only once the ragdoll is active.
void RagdollController::AddForceFrom(Vec3 position) {
  for (const Ref<Rigidbody>& ref : rigidbodies)
    if (Rigidbody* body = ref.get())
      body->AddExplosionForce(kPushForce, position, kPushRadius, kPushLift, ForceMode::Impulse);
}

void RagdollController::AddForceTowards(Vec3 dir) {
  for (const Ref<Rigidbody>& ref : rigidbodies)
    if (Rigidbody* body = ref.get()) body->AddForce(dir, ForceMode::Impulse);
}

}  // namespace sr
