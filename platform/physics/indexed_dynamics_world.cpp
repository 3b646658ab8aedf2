#include "platform/physics/indexed_dynamics_world.h"

namespace sr {

// A body's place in the list of moving bodies is kept in its third user index, which nothing
// else here uses; -1 while it is not in the list.
void IndexedDynamicsWorld::NoteSlot(btRigidBody* body) {
  const int last = m_nonStaticRigidBodies.size() - 1;
  if (last >= 0 && m_nonStaticRigidBodies[last] == body) body->setUserIndex3(last);
}

void IndexedDynamicsWorld::addRigidBody(btRigidBody* body) {
  btDiscreteDynamicsWorld::addRigidBody(body);
  NoteSlot(body);
}

void IndexedDynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
  btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
  NoteSlot(body);
}

void IndexedDynamicsWorld::removeRigidBody(btRigidBody* body) {
  btAlignedObjectArray<btRigidBody*>& moving = m_nonStaticRigidBodies;
  const int slot = body->getUserIndex3();
  if (slot >= 0 && slot < moving.size() && moving[slot] == body) {
    // The last body takes the leaver's place, as Bullet's own removal has it.
    const int last = moving.size() - 1;
    moving.swap(slot, last);
    moving[slot]->setUserIndex3(slot);
    moving.pop_back();
  } else if (slot >= 0) {
    moving.remove(body);
  }
  // With no place, it never joined the list: a kinematic body, added as a collision object.
  body->setUserIndex3(-1);
  btCollisionWorld::removeCollisionObject(body);
}

}  // namespace sr
