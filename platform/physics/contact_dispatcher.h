#pragma once

#include <btBulletDynamicsCommon.h>

namespace sr {

// Works out only the pairs whose touching matters: a pair with a trigger in it only when
// someone on either side hears trigger contacts. The plates of a hand passing through a
// gate's area, which no one listens to, then cost nothing.
// Whether anyone hears the trigger contacts of `object`: the object of its collider, or of one
// of its body's solids.
bool HearsContacts(const btCollisionObject* object);

// A trigger pushes nothing: its touching matters only to those who hear it.
inline bool IsTrigger(const btCollisionObject* object) {
  return (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

class ContactDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;

  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

}  // namespace sr
