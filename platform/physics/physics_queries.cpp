/*
 * Answers ray, sweep and overlap questions through Bullet's query callbacks, whose needsCollision
 * drops objects before the exact test. Raycast chooses by layer, and for a body does so only once
 * the child that was hit is known. Sweep and Penetration serve the character controllers, and both
 * leave it to BlocksController to say what stands in the way.
 */
#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/physics_state.h"
#include "platform/physics/physics_world.h"

namespace sr {

namespace {

// Nearest ray hit on a layer of the mask, triggers and switched-off controllers passed by.
struct RayFilter : btCollisionWorld::ClosestRayResultCallback {
  RayFilter(const btVector3& from, const btVector3& to, unsigned layers)
      : ClosestRayResultCallback(from, to), layers(layers) {}

  bool OnLayer(const Collider& c) const {
    const int layer = c.gameObject().layer();
    return layer >= 0 && layer < kLayerCount && (layers & LayerMask(layer)) != 0;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
    const PhysicsEntry* entry = EntryOf(object);
    if (entry->kind == PhysicsEntry::Kind::Body) return true;  // layers tested per collider
    const auto* state = static_cast<const ColliderState*>(entry);
    return state->detect && OnLayer(*state->owner);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override {
    // A compound reports the child that was hit as m_triangleIndex. Without shape info, -1 lets
    // ColliderOf fall back on a body's only solid.
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = ColliderOf(result.m_collisionObject, child);
    // Returning the closest fraction unchanged ignores this child and leaves the ray open to what
    // lies behind it.
    if (!c || !OnLayer(*c)) return m_closestHitFraction;
    // Bullet reports only hits no farther than the closest so far, so the last collider stored is
    // the nearest.
    collider = c;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
  }

  unsigned layers;
  Collider* collider = nullptr;
};

}  // namespace

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask,
                           RaycastHit* hit) const {
  const float length = glm::length(direction);
  // Written as negated comparisons so that NaN is turned away too.
  if (!(length > 1e-8f) || !(maxDistance > 0)) return false;
  // An infinite distance would put the end point at infinity.
  const float reach = std::min(maxDistance, 1e6f);
  const Vec3 end = origin + direction / length * reach;
  impl_->RefreshFresh();
  RayFilter ray(ToBt(origin), ToBt(end), layerMask);
  impl_->dynamics.rayTest(ToBt(origin), ToBt(end), ray);
  if (!ray.hasHit() || !ray.collider) return false;
  if (hit) {
    hit->point = FromBt(ray.m_hitPointWorld);
    hit->normal = glm::normalize(FromBt(ray.m_hitNormalWorld));
    // The fraction is a share of the capped reach: 0.25 of a reach of 20 is 5 units.
    hit->distance = ray.m_closestHitFraction * reach;
    hit->collider = ray.collider;
  }
  return true;
}

bool PhysicsWorld::Impl::BlocksController(const ColliderState& controller,
                                          const btCollisionObject& other) const {
  if (&other == controller.object.get()) return false;
  if (other.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) return false;
  const PhysicsEntry* entry = EntryOf(&other);
  // Colliders riding with the controller have it as their carrier and are passed by here.
  if (entry->carrier == controller.carrier) return false;
  const Transform* t;
  if (entry->kind == PhysicsEntry::Kind::Body) {
    const Rigidbody& body = *static_cast<const BodyState*>(entry)->owner;
    // A falling crowd (plates let go) meets only the still world, from the moment it is let
    // go, before the next step has regrouped it.
    if (body.crowd && !body.isKinematic) return false;
    t = &body.transform();
  } else {
    const auto* s = static_cast<const ColliderState*>(entry);
    if (!s->detect) return false;
    t = &s->owner->transform();
  }
  // What the character carries (plates in its hands) never blocks it.
  return !t->IsChildOf(controller.owner->transform());
}

namespace {

struct SweepFilter : btCollisionWorld::ClosestConvexResultCallback {
  SweepFilter(const PhysicsWorld::Impl& impl, const ColliderState& self, const btVector3& from,
              const btVector3& to)
      : ClosestConvexResultCallback(from, to), impl(impl), self(self) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return impl.BlocksController(self, *static_cast<btCollisionObject*>(proxy->m_clientObject));
  }
  const PhysicsWorld::Impl& impl;
  const ColliderState& self;
};

struct OverlapFilter : btCollisionWorld::ContactResultCallback {
  OverlapFilter(const PhysicsWorld::Impl& impl, const ColliderState& self)
      : impl(impl), self(self) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return impl.BlocksController(self, *static_cast<btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const float distance = point.getDistance();
    // Overlap distances are negative and deepest starts at 0, so near misses inside the contact
    // margin are left out. Pushes are not added up: the deepest point alone decides.
    if (distance >= deepest) return 0;
    deepest = distance;
    // The normal points from the other shape toward the first one.
    const btVector3 normal = a->getCollisionObject() == self.object.get() ? point.m_normalWorldOnB
                                                                          : -point.m_normalWorldOnB;
    // The normal now points toward the controller, so a distance of -0.2 becomes a push of 0.2
    // away from the obstacle.
    push = normal * -distance;
    return 0;
  }
  const PhysicsWorld::Impl& impl;
  const ColliderState& self;
  float deepest = 0;
  btVector3 push{0, 0, 0};
};

}  // namespace

SweepHit PhysicsWorld::Impl::Sweep(const ColliderState& controller, Vec3 from, Vec3 to) {
  SweepHit hit;
  // With no way to go there is nothing to cast; the default fraction of 1 means the whole way is
  // free.
  if (glm::length(to - from) < 1e-7f) return hit;
  const btVector3 a = ToBt(from);
  const btVector3 b = ToBt(to);
  SweepFilter sweep(*this, controller, a, b);
  const btQuaternion upright = btQuaternion::getIdentity();
  // The cast is unchecked and relies on BuildShape making only convex shapes.
  dynamics.convexSweepTest(static_cast<const btConvexShape*>(controller.btShape.get()),
                           btTransform(upright, a), btTransform(upright, b), sweep);
  if (sweep.hasHit()) {
    hit.fraction = sweep.m_closestHitFraction;
    hit.normal = glm::normalize(FromBt(sweep.m_hitNormalWorld));
    hit.point = FromBt(sweep.m_hitPointWorld);
  }
  return hit;
}

Vec3 PhysicsWorld::Impl::Penetration(const ColliderState& controller, Vec3 centre) {
  btCollisionObject& object = *controller.object;
  // contactTest takes its bounds from the object's own transform, so the object has to be placed
  // first; it stays at `centre` when the query ends.
  object.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
  OverlapFilter overlap(*this, controller);
  dynamics.contactTest(&object, overlap);
  // Zero when nothing overlaps.
  return FromBt(overlap.push);
}

}  // namespace sr
