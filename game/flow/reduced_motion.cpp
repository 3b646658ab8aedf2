/*
 * Turns the stored motion choice into a yes or no.
 */
#include "game/flow/reduced_motion.h"

#include "game/flow/settings_keys.h"

namespace sr {

bool ReducedMotion(World& world) {
  return ReadChoice(world, kReducedMotionChoice) == 1;
}

}  // namespace sr
