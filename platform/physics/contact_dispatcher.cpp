/*
 * Filters pairs before Bullet computes their contact points: needsCollision applies Bullet's own
 * test, then asks HearsContacts about pairs involving a trigger.
 */
#include "platform/physics/contact_dispatcher.h"

#include "platform/core/game_object.h"
#include "platform/physics/physics_state.h"

namespace sr {

// Contacts reach the colliders' own objects: a body's solids each answer for themselves.
bool HearsContacts(const btCollisionObject* object) {
  const PhysicsEntry* entry = EntryOf(object);
  if (entry->kind == PhysicsEntry::Kind::Collider)
    return static_cast<const ColliderState*>(entry)->owner->gameObject().HearsContacts();
  // The cast is unchecked, so every entry not marked Collider must be a BodyState; one with no
  // solids hears nothing.
  for (const ColliderState* solid : static_cast<const BodyState*>(entry)->solids)
    if (solid->owner->gameObject().HearsContacts()) return true;
  return false;
}

bool ContactDispatcher::needsCollision(const btCollisionObject* a, const btCollisionObject* b) {
  // Bullet's refusal is final, even when someone listens.
  if (!btCollisionDispatcher::needsCollision(a, b)) return false;
  if (!IsTrigger(a) && !IsTrigger(b)) return true;
  return HearsContacts(a) || HearsContacts(b);
}

}  // namespace sr
