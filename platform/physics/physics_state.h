#pragma once

// Bookkeeping between our components and Bullet. Private to the physics library.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/handle.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_dispatcher.h"
#include "platform/physics/indexed_dynamics_world.h"
#include "platform/physics/physics_joint.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sweep_broadphase.h"

namespace sr {

// Broadphase groups. A pair meets when each side's group is in the other's mask.
namespace physics_group {
inline constexpr int kStaticSolid = 1;
inline constexpr int kStaticTrigger = 2;
inline constexpr int kMoving = 4;  // kinematic bodies, controllers and what they carry
inline constexpr int kDynamic = 8;
inline constexpr int kMovingTrigger = 16;
inline constexpr int kCrowdTrigger = 32;  // triggers of crowd bodies: blind to each other
inline constexpr int kCrowdBody = 64;     // crowd bodies falling freely: they meet only the still world
}  // namespace physics_group

struct BodyState;

// What a Bullet object's user pointer points at.
struct PhysicsEntry {
  enum class Kind { Collider, Body };
  Kind kind;
  // The body or controller this entry moves with (or its own object when static):
  // entries with the same carrier never meet.
  const void* carrier = nullptr;
  PhysicsWorld* physics = nullptr;
};

struct ColliderState : PhysicsEntry {
  ColliderState() { kind = Kind::Collider; }

  Collider* owner = nullptr;
  Transform* transform = nullptr;             // the owner's
  CharacterController* controller = nullptr;  // the owner itself when it is a controller
  // Applied configuration, compared with the component at every step.
  ColliderShape shape;
  Vec3 scale{1, 1, 1};
  bool trigger = false;
  bool detect = true;

  std::shared_ptr<btCollisionShape> btShape;  // shared by every collider of its kind and size
  std::unique_ptr<btCollisionObject> object;  // own Bullet object, unless a child of a body
  BodyState* body = nullptr;                  // the body it belongs to or rides with
  CharacterController* rider = nullptr;       // the controller it rides with
  int child = -1;                             // index in the body's compound
  Mat4 seen{0.0f};                            // scene matrix last pushed
  std::size_t slot = 0;
  std::size_t standaloneSlot = 0;
};

struct BodyState : PhysicsEntry {
  BodyState() {
    kind = Kind::Body;
    carrier = this;
  }

  Rigidbody* owner = nullptr;
  Transform* transform = nullptr;  // the owner's
  btCompoundShape compound{false};
  std::optional<btRigidBody> body;  // made in place: one allocation fewer for each plate
  std::vector<ColliderState*> solids;    // compound children, by child index
  std::vector<ColliderState*> triggers;  // triggers riding along, each with its own object
  bool inWorld = false;
  bool leaving = false;  // being removed: losing its colliders needs no rebuild
  bool kinematic = false;
  bool gravity = true;
  float mass = 1;
  int depth = 0;  // parents above the body's object: parents write back first
  Mat4 seen{0.0f};
  // The rotation and scale last worked out, and the matrix columns they came from: a body
  // carried along without turning keeps them, and moving it costs no rotation extraction.
  bool poseKnown = false;
  Vec3 poseColumns[3] = {};
  btMatrix3x3 poseBasis;
  Vec3 poseScale{0, 0, 0};
  bool moveQueued = false;
  bool travels = false;      // this step's kinematic move is a MovePosition: it has a velocity
  bool hasVelocity = false;  // a kinematic body's velocity from its last MovePosition
  Vec3 moveTarget{0, 0, 0};
  Vec3 deltaV{0, 0, 0};  // world units per second, applied at the next step
  Vec3 accel{0, 0, 0};   // world units per second squared over the next step
  btVector3 before{0, 0, 0};
  std::size_t slot = 0;
};

// A joint and the Bullet constraint it forms between two bodies.
struct JointState {
  PhysicsJoint* owner = nullptr;
  PhysicsWorld* physics = nullptr;
  std::unique_ptr<btTypedConstraint> constraint;
  BodyState* a = nullptr;  // the bodies the constraint was built on: the joint's own
  BodyState* b = nullptr;  // and the connected one
  bool inWorld = false;
  std::size_t slot = 0;
};

inline PhysicsEntry* EntryOf(const btCollisionObject* object) {
  return static_cast<PhysicsEntry*>(object->getUserPointer());
}

// The collider's shape, or one of the body's solid colliders by compound child index.
inline Collider* ColliderOf(const btCollisionObject* object, int child) {
  PhysicsEntry* entry = EntryOf(object);
  if (entry->kind == PhysicsEntry::Kind::Collider) return static_cast<ColliderState*>(entry)->owner;
  const auto& solids = static_cast<BodyState*>(entry)->solids;
  if (child >= 0 && child < static_cast<int>(solids.size())) return solids[child]->owner;
  return solids.size() == 1 ? solids.front()->owner : nullptr;
}

inline btVector3 ToBt(Vec3 v) {
  return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quat q) {
  return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
  return Quat(q.w(), q.x(), q.y(), q.z());
}

// Hits of a capsule sweep.
struct SweepHit {
  float fraction = 1;
  Vec3 normal{0, 0, 0};
  Vec3 point{0, 0, 0};
};

// What a collision shape is built from: colliders that agree on it share one shape.
struct ShapeKey {
  ColliderShape::Kind kind;
  Vec3 dims;   // unsigned
  Vec3 scale;  // unsigned
  bool operator==(const ShapeKey&) const = default;
};
struct ShapeKeyHash {
  std::size_t operator()(const ShapeKey& key) const;
};

struct PhysicsWorld::Impl {
  // Bullet fills pools of 4,096 contact manifolds and algorithms up front, ~4 MB touched
  // at once; a level uses a few hundred, and contacts beyond the pool are allocated as
  // they come.
  static btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 512;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
  }

  Impl();
  ~Impl();

  // Sweeps the controller's capsule centre from `from` to `to` against what blocks it.
  SweepHit Sweep(const ColliderState& controller, Vec3 from, Vec3 to);
  // The deepest overlap of the controller's capsule at `centre`: the push that ends it.
  Vec3 Penetration(const ColliderState& controller, Vec3 centre);
  // Places a collider's own Bullet object at `matrix`, its object's local-to-world matrix.
  void PushCollider(ColliderState& state, const Mat4& matrix);
  bool BlocksController(const ColliderState& controller, const btCollisionObject& other) const;
  // Rebuilds a collider whose settings changed since it was added; true when it did.
  bool Refresh(ColliderState& state);

  // The shape of that kind and size, shared while any collider holds it.
  std::shared_ptr<btCollisionShape> ShapeFor(const ColliderShape& shape, Vec3 scale);
  void Attach(ColliderState& state);
  void Detach(ColliderState& state);
  void Reattach(ColliderState& state) {
    Detach(state);
    Attach(state);
  }
  void Plug(BodyState& body);
  void Unplug(BodyState& body);
  // Plugs the body in again after its solids changed; a kinematic body that stays so keeps
  // its place in the world and only takes its new shape and filter, which is what a plate
  // being built needs once per plate.
  void Replug(BodyState& body);
  // The rigidbody's gravity, mass, depth and current solids, as the body takes them.
  void TakeSettings(BodyState& body);
  // A kinematic body at rest: asleep to Bullet and without velocity.
  void Rest(BodyState& body);
  // The nearest body or controller on the collider's object or up its parents.
  static void FindCarrier(Collider& c, BodyState*& body, CharacterController*& rider);
  // Moves the colliders under `root` to the body or controller that now carries them.
  void Regroup(GameObject& root);
  // Colliders added since the last step: their settings are usually made just after.
  void RefreshFresh();
  void SyncBodies(float seconds);
  static void RefreshPoseBasis(BodyState& b, const Mat4& m);
  void SyncColliders();
  void WriteBack(float seconds);
  void CollectContacts();
  // Forms the joints whose bodies are both in the world, one of them simulated, and takes
  // the others out.
  void SyncJoints();
  // A body is leaving for good: its joints let go of it.
  void DropJointsOf(const BodyState& body);
  void Unform(JointState& joint);

  btDefaultCollisionConfiguration config{SmallPools()};
  ContactDispatcher dispatcher{&config};
  SweepBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  IndexedDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config};
  btEmptyShape emptyShape;
  std::unique_ptr<btOverlapFilterCallback> filter;

  std::vector<std::unique_ptr<ColliderState>> colliders;
  std::vector<std::unique_ptr<BodyState>> bodies;
  std::vector<std::unique_ptr<JointState>> joints;  // after the bodies: destroyed before them
  std::uint32_t nextSerial = 1;
  std::vector<ColliderState*> fresh;
  std::vector<ColliderState*> standalone;  // colliders with their own Bullet object

  struct Pair {
    std::uint64_t key;
    Collider* first;
    Collider* second;
  };
  struct Delivery {
    Ref<Collider> first, second;
  };
  std::vector<std::uint64_t> touching;  // pairs overlapping after the last step, sorted
  std::vector<Pair> current;
  std::vector<Delivery> deliveries;
  std::vector<BodyState*> moved;
  std::unordered_map<ShapeKey, std::weak_ptr<btCollisionShape>, ShapeKeyHash> shapes;
  std::size_t shapesToKeep = 64;
  ShapeKey lastShapeKey{ColliderShape::Kind::Box, Vec3(-1), Vec3(-1)};  // no shape is this
  std::weak_ptr<btCollisionShape> lastShape;  // shapes held before the unused ones are forgotten
  std::vector<Collider*> regrouping;  // Regroup's list, kept so a new plate allocates none
};

}  // namespace sr
