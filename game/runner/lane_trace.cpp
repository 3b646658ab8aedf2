/*
 * Emits only on the tick of a release, whatever the level state.
 */
#include "game/runner/lane_trace.h"

#include "platform/core/world.h"

namespace sr {

void LaneTrace::OnTick() {
  if (world().input().PointerWentUp())
    world().trace().Emit("lane", {{"x", transform().position().x}});
}

}  // namespace sr
