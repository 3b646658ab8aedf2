#include "platform/physics/indexed_dynamics_world.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sr {
namespace {

// Bullet's own world and ours, each with its own parts, so their lists can be compared.
template <class WorldType>
struct Bench {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  WorldType world{&dispatcher, &broadphase, &solver, &config};
  btSphereShape shape{0.5f};
  std::vector<std::unique_ptr<btRigidBody>> bodies;

  explicit Bench(int count) {
    for (int i = 0; i < count; ++i) {
      bodies.push_back(std::make_unique<btRigidBody>(1.0f, nullptr, &shape));
      bodies.back()->setUserPointer(reinterpret_cast<void*>(static_cast<std::intptr_t>(i)));
    }
  }
  ~Bench() {
    for (auto& body : bodies)
      if (body->isInWorld()) world.removeRigidBody(body.get());
  }

  // "+3" adds body 3 as a moving body, "k3" as a kinematic collision object, "-3" removes it.
  void Run(const std::string& step) {
    btRigidBody* body = bodies[static_cast<std::size_t>(step[1] - '0')].get();
    if (step[0] == '+') {
      world.addRigidBody(body, 1, -1);
    } else if (step[0] == 'k') {
      body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      world.addCollisionObject(body, 2, -1);
    } else {
      world.removeRigidBody(body);
      body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    }
  }

  std::vector<std::intptr_t> Moving() { return Numbers(world.getNonStaticRigidBodies()); }
  std::vector<std::intptr_t> Objects() { return Numbers(world.getCollisionObjectArray()); }

  // The bodies' numbers, in the list's order.
  template <class Entry>
  static std::vector<std::intptr_t> Numbers(const btAlignedObjectArray<Entry*>& list) {
    std::vector<std::intptr_t> order;
    for (int i = 0; i < list.size(); ++i)
      order.push_back(reinterpret_cast<std::intptr_t>(list[i]->getUserPointer()));
    return order;
  }
};

// The order of the lists is the order of simulation, so a recording replays the same only if
// every step leaves them as Bullet's own world does.
TEST(IndexedDynamicsWorld, LeavesItsListsInBulletsOwnOrderAfterEveryStep) {
  const std::vector<std::string> steps = {"+0", "+1", "+2", "k3", "+4", "-1", "-3", "+5", "-0",
                                          "k1", "-4", "+3", "-5", "-1", "+0", "-2", "-3", "-0"};
  Bench<btDiscreteDynamicsWorld> bullet(6);
  Bench<IndexedDynamicsWorld> ours(6);
  for (const std::string& step : steps) {
    bullet.Run(step);
    ours.Run(step);
    ASSERT_EQ(ours.Moving(), bullet.Moving()) << "moving bodies after " << step;
    ASSERT_EQ(ours.Objects(), bullet.Objects()) << "collision objects after " << step;
  }
}

}  // namespace
}  // namespace sr
