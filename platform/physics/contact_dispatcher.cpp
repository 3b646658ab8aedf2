/*
 * Spares Bullet the exact test for trigger pairs nobody listens to: solid pairs pass once Bullet's
 * own check agrees, and a pair with a no-response object goes on only if Hears finds a listener on
 * either side.
 */
#include "platform/physics/contact_dispatcher.h"

#include "platform/core/game_object.h"
#include "platform/physics/physics_state.h"

namespace sr {

namespace {

// Contacts reach the colliders' own objects: a body's solids each answer for themselves.
bool Hears(const btCollisionObject* object) {
  const PhysicsEntry* entry = EntryOf(object);
  if (entry->kind == PhysicsEntry::Kind::Collider)
    return static_cast<const ColliderState*>(entry)->owner->gameObject().HearsContacts();
  // One listening solid is enough, as the touching child is not yet known.
  for (const ColliderState* solid : static_cast<const BodyState*>(entry)->solids)
    if (solid->owner->gameObject().HearsContacts()) return true;
  return false;
}

}  // namespace

bool ContactDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  if (!btCollisionDispatcher::needsCollision(a, b)) return false;
  if (!((a->getCollisionFlags() | b->getCollisionFlags()) &
        btCollisionObject::CF_NO_CONTACT_RESPONSE))
    return true;
  return Hears(a) || Hears(b);
}

}  // namespace sr
