/*
 * Reads the motion choice from the store; with no store, motion is not reduced.
 */
#include "game/flow/reduced_motion.h"

#include "game/flow/settings_keys.h"
#include "platform/core/world.h"
#include "platform/store/settings_store.h"

namespace sr {

bool ReducedMotion(const World& world) {
  const SettingsStore* store = world.Service<SettingsStore>();
  return store && store->GetInt(kReducedMotionKey) == 1;
}

}  // namespace sr
