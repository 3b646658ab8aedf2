#pragma once

#include <btBulletDynamicsCommon.h>

namespace sr {

// Bullet's world, whose list of moving bodies is searched from the front each time one leaves:
// a win's thousands of plates turning from held to falling made that quadratic. Here each
// body keeps its place in the list, and leaving does what Bullet's search-and-swap does, in
// the same order, without the search.
class IndexedDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  void addRigidBody(btRigidBody* body) override;
  void addRigidBody(btRigidBody* body, int group, int mask) override;
  void removeRigidBody(btRigidBody* body) override;

 private:
  void NoteSlot(btRigidBody* body);
};

}  // namespace sr
