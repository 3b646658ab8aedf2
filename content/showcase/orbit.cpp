/*
 * Works out the position afresh from the world clock each tick, so nothing accumulates and field
 * edits show on the next tick.
 */
#include "content/showcase/orbit.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace sr {

void Orbit::OnTick() {
  const float a = static_cast<float>(world().time().time()) * speed;
  transform().SetPosition(center + Vec3(std::cos(a) * radius, std::sin(a * 2.3f) * bobHeight,
                                        std::sin(a) * radius));
}

}  // namespace sr
