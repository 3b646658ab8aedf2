/*
 * Keeps the roster of rigidbodies and colliders that Bullet simulates, and decides which of them
 * may meet. A collider ends up in one of two forms: a solid carried by a rigidbody becomes a child
 * of that body's compound shape, while the rest get a Bullet object of their own. Component and
 * state point at each other through state_, which also tells the carrier search who is registered,
 * so the moment it is set or cleared matters. Whenever a body or controller comes or goes, the
 * colliders below it are attached afresh to whatever now carries them.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/physics/physics_pose.h"
#include "platform/physics/physics_state.h"

namespace sr {

namespace {

using namespace physics_group;
using namespace physics_pose;


// The masks must agree in both directions, because PairFilter asks both sides; a bit added to one
// case needs its counterpart in the other. Kinematic movers and still solids, for instance, leave
// each other out, while kStaticSolid and kCrowdBody name each other. The default serves kDynamic
// and kMovingTrigger.
int MaskOf(int group) {
  constexpr int kAnyTrigger = kMovingTrigger | kCrowdTrigger;
  switch (group) {
    case kStaticSolid:
      return kDynamic | kCrowdBody | kAnyTrigger;
    case kStaticTrigger:
      return kMoving | kDynamic | kAnyTrigger;
    case kMoving:
      return kStaticTrigger | kDynamic | kAnyTrigger;
    case kCrowdTrigger:
      return kStaticSolid | kStaticTrigger | kMoving | kDynamic | kMovingTrigger;
    case kCrowdBody:
      return kStaticSolid;
    default:
      return kStaticSolid | kStaticTrigger | kMoving | kDynamic | kAnyTrigger;
  }
}

// Group masks, and nothing meets what moves with it.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
      return false;
    // A static collider's carrier is its own game object, so this also keeps apart two static
    // colliders on one object.
    return EntryOf(static_cast<btCollisionObject*>(a->m_clientObject))->carrier !=
           EntryOf(static_cast<btCollisionObject*>(b->m_clientObject))->carrier;
  }
};

}  // namespace

// Leaves both results untouched when nothing carries the collider, so callers null them first. The
// nearest object wins, and a body beats a controller on the same object. Only components with a
// state_ count, which lets a body being removed be passed over in favour of one further up.
void PhysicsWorld::Impl::FindCarrier(Collider& c, BodyState*& body, CharacterController*& rider) {
  for (Transform* t = &c.transform(); t; t = t->parent()) {
    GameObject& o = t->gameObject();
    if (auto* rb = o.GetComponent<Rigidbody>(); rb && rb->state_) {
      body = rb->state_;
      return;
    }
    if (auto* cc = o.GetComponent<CharacterController>(); cc && cc->state_) {
      rider = cc;
      return;
    }
  }
}

namespace {

// A root object has depth 0 and its grandchild 2. WriteBack sorts by this to place parents before
// children.
int DepthOf(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++depth;
  return depth;
}

}  // namespace

PhysicsWorld::Impl::Impl() {
  filter = std::make_unique<PairFilter>();
  dynamics.getPairCache()->setOverlapFilterCallback(filter.get());
  dynamics.setGravity(ToBt(PhysicsWorld::kGravity));
  // Static colliders get new bounds only when they move, which the sync tells Bullet.
  dynamics.setForceUpdateAllAabbs(false);
  // All depenetration as position correction, so that it can be capped per body.
  dynamics.getSolverInfo().m_splitImpulse = 1;
  // Bullet mixes the correction into the velocity only when the contact distance exceeds this
  // threshold. No distance reaches 1e30, so the push stays separate and WriteBack can measure it
  // as movement beyond velocity times time.
  dynamics.getSolverInfo().m_splitImpulsePenetrationThreshold = kNoCap;
}

PhysicsWorld::Impl::~Impl() {
  // Constraints go first because they refer to the bodies. Objects are then taken out while they
  // still exist: the collider and body lists are declared after the dynamics world and so are
  // destroyed before it.
  for (auto& j : joints) Unform(*j);
  for (auto& s : colliders)
    if (s->object) dynamics.removeCollisionObject(s->object.get());
  for (auto& b : bodies)
    if (b->inWorld) dynamics.removeCollisionObject(&*b->body);
}

PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>()) {
  world_.Provide<PhysicsWorld>(this);
  world_.AddSystem(*this);
  // Components switched on before the physics existed.
  std::vector<Rigidbody*> bodies;
  world_.FindObjectsOfType(bodies);
  for (Rigidbody* b : bodies)
    if (b->isActiveAndEnabled()) AddBody(*b);
  // Colliders come after the bodies, so that each finds its carrier on its first Attach instead of
  // being moved by a later Regroup.
  std::vector<Collider*> colliders;
  world_.FindObjectsOfType(colliders);
  for (Collider* c : colliders)
    if (c->isActiveAndEnabled()) AddCollider(*c);
}

PhysicsWorld::~PhysicsWorld() {
  // The components may outlive the physics world; with state_ cleared, none is left pointing at
  // freed bookkeeping.
  for (auto& s : impl_->colliders) s->owner->state_ = nullptr;
  for (auto& b : impl_->bodies) b->owner->state_ = nullptr;
  for (auto& j : impl_->joints) j->owner->state_ = nullptr;
  if (world_.Service<PhysicsWorld>() == this) world_.Provide<PhysicsWorld>(nullptr);
  world_.RemoveSystem(*this);
}

// ---- membership ----

void PhysicsWorld::AddCollider(Collider& collider) {
  if (collider.state_) return;
  Impl& impl = *impl_;
  // The serial stays with the collider when it is removed and added again; 0 means none was given
  // yet.
  if (!collider.serial_) collider.serial_ = impl.nextSerial++;
  auto state = std::make_unique<ColliderState>();
  state->owner = &collider;
  state->controller = ComponentAs<CharacterController>(&collider);
  state->physics = this;
  state->slot = impl.colliders.size();
  // Must be set before Regroup below, since FindCarrier accepts a controller only once it has a
  // state.
  collider.state_ = state.get();
  impl.colliders.push_back(std::move(state));
  impl.fresh.push_back(collider.state_);
  impl.Attach(*collider.state_);
  if (collider.state_->controller) impl.Regroup(collider.gameObject());
}

void PhysicsWorld::RemoveCollider(Collider& collider) {
  ColliderState* state = collider.state_;
  if (!state) return;
  Impl& impl = *impl_;
  const std::uint64_t serial = collider.serial_;
  // A key holds the smaller serial in its high half: colliders 3 and 7 make 3 << 32 | 7, so both
  // halves are checked. Forgetting the pair lets a collider that returns under the same serial
  // have its contact told again.
  std::erase_if(impl.touching, [serial](std::uint64_t key) {
    return key >> 32 == serial || (key & 0xFFFFFFFFu) == serial;
  });
  std::erase(impl.fresh, state);
  impl.Detach(*state);
  collider.state_ = nullptr;
  // Read now, because filling the slot from the back of the list destroys the state.
  const bool wasController = state->controller != nullptr;
  const std::size_t slot = state->slot;
  impl.colliders[slot] = std::move(impl.colliders.back());
  impl.colliders[slot]->slot = slot;
  impl.colliders.pop_back();
  if (wasController) impl.Regroup(collider.gameObject());
}

void PhysicsWorld::AddBody(Rigidbody& rigidbody) {
  if (rigidbody.state_) return;
  Impl& impl = *impl_;
  auto state = std::make_unique<BodyState>();
  BodyState& b = *state;
  b.owner = &rigidbody;
  b.transform = &rigidbody.transform();
  b.physics = this;
  b.slot = impl.bodies.size();
  const Mat4& m = rigidbody.transform().localToWorld();
  // The mass of 1 and the empty shape only get the body constructed; Plug gives it the real mass.
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &impl.emptyShape);
  // Kept for the body's own solids and its first sync, which see the same matrix.
  impl.RefreshPoseBasis(b, m);
  info.m_startWorldTransform = btTransform(b.poseBasis, ToBt(Vec3(m[3])));
  info.m_angularDamping = 0.05f;
  b.body.emplace(info);
  b.body->setUserPointer(&b);
  b.seen = m;
  // Regroup finds this body through state_, so it is set first. Regroup then draws in the
  // colliders already registered below this object.
  rigidbody.state_ = &b;
  impl.bodies.push_back(std::move(state));
  impl.Plug(b);
  impl.Regroup(rigidbody.gameObject());
}

void PhysicsWorld::RemoveBody(Rigidbody& rigidbody) {
  BodyState* state = rigidbody.state_;
  if (!state) return;
  Impl& impl = *impl_;
  // Its colliders leave first; they find their new carrier once the body is gone.
  impl.DropJointsOf(*state);
  // Out of the world first, and marked as leaving, so that detaching the solids one by one neither
  // plugs the body back in nor works out its inertia each time.
  impl.Unplug(*state);
  state->leaving = true;
  // A copy, since Detach edits both of the body's lists.
  std::vector<ColliderState*> riders = state->solids;
  riders.insert(riders.end(), state->triggers.begin(), state->triggers.end());
  for (ColliderState* s : riders) impl.Detach(*s);
  rigidbody.state_ = nullptr;
  const std::size_t slot = state->slot;
  impl.bodies[slot] = std::move(impl.bodies.back());
  impl.bodies[slot]->slot = slot;
  impl.bodies.pop_back();
  for (ColliderState* s : riders) {
    // An object being switched off takes its colliders out right after this.
    bool goingOff = false;
    for (const Transform* t = &s->owner->transform(); t && !goingOff; t = t->parent())
      goingOff = !t->gameObject().activeInHierarchy();
    // A collider passed over here keeps a state with no object and child -1. Detach copes with
    // that when the collider's own removal follows, and Regroup takes it as a reason to attach it.
    if (!goingOff) impl.Attach(*s);
  }
}

void PhysicsWorld::Impl::Regroup(GameObject& root) {
  std::vector<Collider*>& found = regrouping;
  found.clear();
  root.GetComponentsInChildren(found);
  for (Collider* c : found) {
    ColliderState* s = c->state_;
    if (!s || s->controller) continue;
    BodyState* body = nullptr;
    CharacterController* rider = nullptr;
    FindCarrier(*c, body, rider);
    // The last test catches colliders that are registered but currently attached to nothing, even
    // if their carrier looks unchanged.
    if (body != s->body || rider != s->rider || (!s->object && s->child < 0)) Reattach(*s);
  }
}

void PhysicsWorld::Impl::Attach(ColliderState& s) {
  Collider& c = *s.owner;
  s.transform = &c.transform();
  s.shape = c.shape();
  s.trigger = c.isTrigger && !s.controller;
  s.detect = s.controller ? s.controller->detectCollisions : true;
  const Mat4& m = c.transform().localToWorld();
  s.seen = m;
  s.scale = s.controller ? Vec3(1) : ScaleOf(m);
  s.btShape = ShapeFor(s.shape, s.scale);
  s.body = nullptr;
  s.rider = nullptr;
  s.child = -1;
  if (!s.controller) FindCarrier(c, s.body, s.rider);

  if (s.body && !s.trigger) {
    BodyState& b = *s.body;
    s.carrier = &b;
    btTransform local;
    if (s.transform == b.transform) {
      // A solid on the body's own object (a plate): the body's rotation serves both poses.
      RefreshPoseBasis(b, m);
      // The shared rotation cancels out, leaving only the scaled centre as an offset: with scale 2
      // and centre (0, 1, 0) the child sits at (0, 2, 0), unrotated, wherever the body stands.
      local = btTransform(b.poseBasis, ToBt(Vec3(m[3]))).inverse() *
              btTransform(b.poseBasis, ToBt(Vec3(m * Vec4(s.shape.center, 1))));
    } else {
      local = Pose(b.transform->localToWorld()).inverse() * ColliderPose(s, m);
    }
    // The child index is the place in solids, so solids and the compound must grow and shrink in
    // step; ColliderOf relies on it to name the collider that was hit.
    s.child = static_cast<int>(b.solids.size());
    b.solids.push_back(&s);
    b.compound.addChildShape(local, s.btShape.get());
    Replug(b);
    return;
  }

  // Solids of a body have already returned, so a collider with a body here is a trigger riding
  // along.
  int group = kStaticSolid;
  if (s.controller)
    group = kMoving;
  else if (s.trigger && s.body && s.body->owner->crowd)
    group = kCrowdTrigger;
  else if (s.trigger)
    group = (s.body || s.rider) ? kMovingTrigger : kStaticTrigger;
  else if (s.rider)
    group = kMoving;
  if (s.body)
    s.carrier = s.body;
  else if (s.rider)
    s.carrier = s.rider;
  else if (s.controller)
    s.carrier = s.controller;
  else
    s.carrier = &c.gameObject();

  s.object = std::make_unique<btCollisionObject>();
  btCollisionObject& object = *s.object;
  object.setCollisionShape(s.btShape.get());
  object.setUserPointer(static_cast<PhysicsEntry*>(&s));
  const bool still = group == kStaticSolid || group == kStaticTrigger;
  int flags = still ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
  if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object.setCollisionFlags(flags);
  // Static triggers stay awake so that they meet kinematic bodies, which Bullet sees asleep.
  object.setActivationState(group == kStaticSolid ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
  const btTransform pose = ColliderPose(s, m);
  object.setWorldTransform(pose);
  object.setInterpolationWorldTransform(pose);
  // With detection off the mask is 0, and the filter then refuses every pair.
  dynamics.addCollisionObject(&object, group, s.detect ? MaskOf(group) : 0);
  s.standaloneSlot = standalone.size();
  standalone.push_back(&s);
  if (s.body) s.body->triggers.push_back(&s);
}

void PhysicsWorld::Impl::Detach(ColliderState& s) {
  if (s.object) {
    dynamics.removeCollisionObject(s.object.get());
    s.object.reset();
    standalone[s.standaloneSlot] = standalone.back();
    standalone[s.standaloneSlot]->standaloneSlot = s.standaloneSlot;
    standalone.pop_back();
    if (s.body) std::erase(s.body->triggers, &s);
  } else if (s.body && s.child >= 0) {
    BodyState& b = *s.body;
    Unplug(b);
    // The compound moves its last child into the hole; so do we.
    b.compound.removeChildShapeByIndex(s.child);
    // Of four solids, removing child 1 moves the one at 3 into place 1 and renumbers it. Removing
    // the last one assigns it to itself, which does no harm.
    b.solids[s.child] = b.solids.back();
    b.solids[s.child]->child = s.child;
    b.solids.pop_back();
    if (!b.leaving) Plug(b);
  }
  // Released only after the Bullet object or compound has let go, since both hold the shape by
  // plain pointer and this may be its last owner.
  s.btShape.reset();
  s.body = nullptr;
  s.rider = nullptr;
  s.child = -1;
}

// Expects the body to be out of the world, so callers run Unplug first.
void PhysicsWorld::Impl::Plug(BodyState& b) {
  const Rigidbody& rb = *b.owner;
  btRigidBody& body = *b.body;
  b.kinematic = rb.isKinematic;
  TakeSettings(b);
  const bool dynamic = !b.kinematic;
  // Bullet takes zero mass to mean immovable, so a dynamic body gets at least kTiny.
  const float mass = dynamic ? std::max(b.mass, kTiny) : 0.0f;
  btVector3 inertia(0, 0, 0);
  // Without solids the inertia stays zero, which Bullet treats as a body that cannot be turned.
  if (dynamic && !b.solids.empty()) b.compound.calculateLocalInertia(mass, inertia);
  body.setMassProps(mass, inertia);
  body.updateInertiaTensor();
  // Done after setMassProps, which marks a body of zero mass as static; a kinematic body must not
  // keep that flag.
  int flags = body.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  const int group = b.kinematic ? kMoving : rb.crowd ? kCrowdBody : kDynamic;
  const int mask = b.solids.empty() ? 0 : MaskOf(group);
  if (b.kinematic) {
    // Kinematic bodies stay out of Bullet's per-body passes: asleep to it, their bounds and
    // velocity are kept by the sync, and only what moved costs anything.
    dynamics.addCollisionObject(&body, group, mask);
    Rest(b);
  } else {
    dynamics.addRigidBody(&body, group, mask);
    body.setGravity(b.gravity ? ToBt(PhysicsWorld::kGravity) : btVector3(0, 0, 0));
    // Never asleep: a sleeping body would not notice a kinematic one walking into it.
    body.forceActivationState(DISABLE_DEACTIVATION);
  }
  b.inWorld = true;
}

void PhysicsWorld::Impl::Replug(BodyState& b) {
  const Rigidbody& rb = *b.owner;
  const int mask = b.solids.empty() ? 0 : MaskOf(kMoving);
  btBroadphaseProxy* proxy = b.inWorld ? b.body->getBroadphaseHandle() : nullptr;
  // Only a kinematic body that stays so and met nothing yet (or keeps its filter) can stay.
  if (!proxy || !b.kinematic || !rb.isKinematic ||
      (proxy->m_collisionFilterMask != 0 && proxy->m_collisionFilterMask != mask)) {
    // The full way round, for a body that is dynamic, changing kind or outside the world.
    Unplug(b);
    Plug(b);
    return;
  }
  // What Plug would make of a kinematic body, short of leaving and entering the broadphase.
  TakeSettings(b);
  btRigidBody& body = *b.body;
  btVector3 lo, hi;
  // Needs the shape TakeSettings has just set: with the first solid, the empty shape gives way to
  // the compound.
  body.getCollisionShape()->getAabb(body.getWorldTransform(), lo, hi);
  broadphase.setAabb(proxy, lo, hi, &dispatcher);
  // The first solid takes the mask from 0 to 58; further solids find it already there and only the
  // bounds change.
  if (proxy->m_collisionFilterMask != mask) broadphase.OpenUp(proxy, kMoving, mask);
  Rest(b);
}

// Records the values SyncBodies compares with the component, so a setting changed later is noticed
// once. The kinematic flag is left to Plug.
void PhysicsWorld::Impl::TakeSettings(BodyState& b) {
  const Rigidbody& rb = *b.owner;
  b.gravity = rb.useGravity;
  b.mass = rb.mass;
  b.depth = DepthOf(rb.transform());
  b.body->setCollisionShape(b.solids.empty() ? static_cast<btCollisionShape*>(&emptyShape)
                                             : static_cast<btCollisionShape*>(&b.compound));
}

void PhysicsWorld::Impl::Rest(BodyState& b) {
  btRigidBody& body = *b.body;
  // Forced, because Bullet ignores a plain state change on a body set to DISABLE_DEACTIVATION, as
  // one that was dynamic until now is.
  body.forceActivationState(ISLAND_SLEEPING);
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  b.hasVelocity = false;
}

void PhysicsWorld::Impl::Unplug(BodyState& b) {
  // Makes repeated calls harmless: RemoveBody unplugs once, and Detach asks again for each solid.
  if (!b.inWorld) return;
  dynamics.removeCollisionObject(&*b.body);
  b.inWorld = false;
}

}  // namespace sr
