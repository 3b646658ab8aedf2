/*
 * Hands the object being destroyed to the pool's Despawn, if the world has a pool.
 */
#include "game/effects/pool_destroyer.h"

#include "platform/anim/object_pool.h"
#include "platform/core/world.h"

namespace sr {

void PoolDestroyer::OnDestroy() {
  if (ObjectPool* pool = world().Service<ObjectPool>()) pool->Despawn(gameObject());
}

}  // namespace sr
