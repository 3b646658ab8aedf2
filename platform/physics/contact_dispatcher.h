#pragma once

#include <btBulletDynamicsCommon.h>

namespace sr {

// Works out only the pairs whose touching matters: a pair with a trigger in it only when
// someone on either side hears trigger contacts. The plates of a hand passing through a
// gate's area, which no one listens to, then cost nothing.
class ContactDispatcher : public btCollisionDispatcher {
 public:
  using btCollisionDispatcher::btCollisionDispatcher;

  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override;
};

}  // namespace sr
