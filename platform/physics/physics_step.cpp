// The physics world's step: what the scene moved goes into the simulation, the simulation
// advances, what it moved goes back to the scene, and the trigger contacts that began are told.
#include <algorithm>
#include <cstring>

#include "platform/core/game_object.h"
#include "platform/physics/physics_pose.h"
#include "platform/physics/physics_state.h"
#include "platform/physics/physics_world.h"

namespace sr {

using namespace physics_pose;

bool PhysicsWorld::Impl::Refresh(ColliderState& s) {
  const Collider& c = *s.owner;
  const bool changed = s.controller
                           ? s.detect != s.controller->detectCollisions || s.shape != c.shape()
                           : s.trigger != c.isTrigger || s.shape != c.shape();
  if (changed) Reattach(s);
  return changed;
}

// ---- the step ----

void PhysicsWorld::Impl::PushCollider(ColliderState& s, const Mat4& m) {
  const btTransform pose = ColliderPose(s, m);
  s.object->setWorldTransform(pose);
  s.object->setInterpolationWorldTransform(pose);
  dynamics.updateSingleAabb(s.object.get());
  s.seen = m;
}

void PhysicsWorld::Impl::RefreshFresh() {
  for (ColliderState* s : fresh) {
    if (Refresh(*s)) continue;
    if (!s->object) continue;
    const Mat4& m = s->owner->transform().localToWorld();
    if (m != s->seen) PushCollider(*s, m);
  }
}

void PhysicsWorld::Impl::RefreshPoseBasis(BodyState& b, const Mat4& m) {
  // Compared bit for bit, so the result is the one working it out again would give.
  if (b.poseKnown && std::memcmp(&m[0], &b.poseColumns[0], sizeof(Vec3)) == 0 &&
      std::memcmp(&m[1], &b.poseColumns[1], sizeof(Vec3)) == 0 &&
      std::memcmp(&m[2], &b.poseColumns[2], sizeof(Vec3)) == 0)
    return;
  b.poseKnown = true;
  for (int i = 0; i < 3; ++i) b.poseColumns[i] = Vec3(m[i]);
  b.poseScale = ScaleOf(m);
  b.poseBasis.setRotation(ToBt(RotationOf(m, b.poseScale)));
}

void PhysicsWorld::Impl::SyncBodies(float seconds) {
  // Thousands of bodies scattered in memory: fetch the next ones, a link of the chain at a
  // time, while working on this one.
  const std::size_t count = bodies.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + 8 < count) __builtin_prefetch(bodies[i + 8].get());
    if (i + 4 < count) {
      const BodyState& next = *bodies[i + 4];
      __builtin_prefetch(next.owner);
      __builtin_prefetch(next.transform);
      __builtin_prefetch(&*next.body);
      __builtin_prefetch(next.solids.data());
    }
    if (i + 2 < count && !bodies[i + 2]->solids.empty())
      __builtin_prefetch(bodies[i + 2]->solids.front());
    BodyState& b = *bodies[i];
    Rigidbody& rb = *b.owner;
    if (rb.isKinematic != b.kinematic || rb.mass != b.mass) {
      const bool nowDynamic = b.kinematic && !rb.isKinematic;
      Unplug(b);
      Plug(b);
      if (nowDynamic) {
        b.body->setLinearVelocity(btVector3(0, 0, 0));
        b.body->setAngularVelocity(btVector3(0, 0, 0));
      }
    } else if (rb.useGravity != b.gravity) {
      b.gravity = rb.useGravity;
      b.body->setGravity(!b.kinematic && b.gravity ? ToBt(PhysicsWorld::kGravity)
                                                   : btVector3(0, 0, 0));
    }
    Transform& t = *b.transform;
    if (b.moveQueued) {
      t.SetPosition(b.moveTarget);
      b.moveQueued = false;
      b.travels = b.kinematic;
    }

    const Mat4& m = t.localToWorld();
    const bool moved = m != b.seen;
    btRigidBody& body = *b.body;
    if (moved) RefreshPoseBasis(b, m);
    const Vec3 scale = moved ? b.poseScale : Vec3(0);
    if (moved) {
      const btTransform pose(b.poseBasis, ToBt(Vec3(m[3])));
      if (!b.kinematic) {
        body.setInterpolationWorldTransform(pose);
      } else if (b.travels || b.hasVelocity) {
        // Placed by its transform it arrives without a velocity; moved, it travels.
        const btVector3 from = body.getWorldTransform().getOrigin();
        body.setLinearVelocity(b.travels ? (pose.getOrigin() - from) / seconds
                                         : btVector3(0, 0, 0));
        b.hasVelocity = b.travels;
      }
      body.setWorldTransform(pose);
      b.seen = m;
    } else if (b.hasVelocity) {
      body.setLinearVelocity(btVector3(0, 0, 0));
      b.hasVelocity = false;
    }
    b.travels = false;

    bool reshaped = false;
    for (std::size_t k = 0; k < b.solids.size();) {
      ColliderState& s = *b.solids[k];
      const bool own = s.transform == b.transform;
      const Mat4& cm = own ? m : s.transform->localToWorld();
      // A solid on the body's own object changes scale only with the body's matrix; the
      // matrix it was attached at says nothing once the body has moved.
      const bool rescaled = own ? moved && !SameScale(scale, s.scale)
                                : (moved || cm != s.seen) && !SameScale(ScaleOf(cm), s.scale);
      if (rescaled) Reattach(s);
      if (rescaled || Refresh(s)) {
        // The child list changed under us: look again from the start.
        reshaped = true;
        k = 0;
        continue;
      }
      if (!own && (moved || cm != s.seen)) {
        b.compound.updateChildTransform(s.child, Pose(m).inverse() * ColliderPose(s, cm), true);
        s.seen = cm;
        reshaped = true;
      }
      ++k;
    }
    if (reshaped || (moved && b.kinematic)) dynamics.updateSingleAabb(&body);

    if (b.deltaV != Vec3(0) || b.accel != Vec3(0)) {
      // Forces do not act on kinematic bodies.
      if (!b.kinematic)
        body.setLinearVelocity(body.getLinearVelocity() + ToBt(b.deltaV + b.accel * seconds));
      b.deltaV = Vec3(0);
      b.accel = Vec3(0);
    }
    if (!b.kinematic) b.before = body.getWorldTransform().getOrigin();
  }
}

void PhysicsWorld::Impl::SyncColliders() {
  // A body's solids are the body's business. Rebuilding a collider reorders the list, so
  // the same place is looked at again after one.
  for (std::size_t i = 0; i < standalone.size();) {
    ColliderState& s = *standalone[i];
    if (Refresh(s)) continue;
    const Mat4& m = s.transform->localToWorld();
    if (m != s.seen) {
      if (!s.controller && !SameScale(ScaleOf(m), s.scale)) {
        Reattach(s);
        continue;
      }
      PushCollider(s, m);
    }
    ++i;
  }
}

void PhysicsWorld::Impl::WriteBack(float seconds) {
  moved.clear();
  for (auto& b : bodies)
    if (!b->kinematic && b->inWorld) moved.push_back(b.get());
  // Parents first, so that a child body's place is not carried off by its parent's.
  std::stable_sort(moved.begin(), moved.end(),
                   [](const BodyState* a, const BodyState* b) { return a->depth < b->depth; });
  for (BodyState* b : moved) {
    btRigidBody& body = *b->body;
    const float cap = b->owner->maxDepenetrationVelocity;
    if (cap < kNoCap) {
      // What the solver added beyond the velocity is the push out of overlaps.
      btTransform pose = body.getWorldTransform();
      const btVector3 drift = body.getLinearVelocity() * seconds;
      const btVector3 push = pose.getOrigin() - b->before - drift;
      const float most = std::max(cap, 0.0f) * seconds;
      if (push.length() > most) {
        pose.setOrigin(b->before + drift + push.normalized() * most);
        body.setWorldTransform(pose);
        body.setInterpolationWorldTransform(pose);
      }
    }
    const btTransform& pose = body.getWorldTransform();
    Transform& t = b->owner->transform();
    t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
    b->seen = t.localToWorld();
  }
}

void PhysicsWorld::Impl::CollectContacts() {
  current.clear();
  const int count = dispatcher.getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
    const int points = manifold->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* a = manifold->getBody0();
    const btCollisionObject* b = manifold->getBody1();
    if (!((a->getCollisionFlags() | b->getCollisionFlags()) &
          btCollisionObject::CF_NO_CONTACT_RESPONSE))
      continue;
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& point = manifold->getContactPoint(k);
      // Points within the contact margin but apart are near misses, not touches.
      if (point.getDistance() > 0) continue;
      Collider* first = ColliderOf(a, point.m_index0);
      Collider* second = ColliderOf(b, point.m_index1);
      if (!first || !second || first == second) continue;
      if (first->serial_ > second->serial_) std::swap(first, second);
      current.push_back({(std::uint64_t{first->serial_} << 32) | second->serial_, first, second});
    }
  }
  std::sort(current.begin(), current.end(),
            [](const Pair& x, const Pair& y) { return x.key < y.key; });
  current.erase(std::unique(current.begin(), current.end(),
                            [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                current.end());
  deliveries.clear();
  for (const Pair& p : current)
    if (!std::binary_search(touching.begin(), touching.end(), p.key))
      deliveries.push_back({Ref<Collider>(p.first), Ref<Collider>(p.second)});
  touching.clear();
  for (const Pair& p : current) touching.push_back(p.key);
}

void PhysicsWorld::PhysicsStep(float seconds) {
  if (!(seconds > 0)) return;
  Impl& impl = *impl_;
  impl.fresh.clear();
  impl.SyncBodies(seconds);
  impl.SyncColliders();
  impl.SyncJoints();
  impl.dynamics.stepSimulation(seconds, 0, seconds);
  impl.WriteBack(seconds);
  impl.CollectContacts();

  const auto live = [](const Ref<Collider>& c) { return c && c->state_; };
  for (std::size_t i = 0; i < impl.deliveries.size(); ++i) {
    // A contact handler may switch off or destroy either side of a later pair, or this one.
    const Impl::Delivery d = impl.deliveries[i];
    if (!live(d.first) || !live(d.second)) continue;
    world_.SendTriggerContact(d.first->gameObject(), *d.second);
    if (!live(d.first) || !live(d.second)) continue;
    world_.SendTriggerContact(d.second->gameObject(), *d.first);
  }
}

}  // namespace sr
