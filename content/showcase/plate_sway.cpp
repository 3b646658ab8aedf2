/*
 * Rewrites the local position and rotation of each child plate every late tick, from the clock and
 * the child's index alone, so poses set elsewhere are overwritten while scales are kept.
 */
#include "content/showcase/plate_sway.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace sr {

void PlateSway::OnLateTick() {
  const auto& plates = transform().children();
  if (plates.empty()) return;
  const float t = static_cast<float>(world().time().time());
  for (std::size_t i = 0; i < plates.size(); ++i) {
    // Higher plates lag behind the swing of the hand and bend further out.
    const float h = static_cast<float>(i) * plateSpacing / bendHeight;
    const float wave = std::sin(speed * t + phase - h * 1.2f);
    // Growing with the square of the height keeps plate 0 still: with amplitude 0.4, h = 1 swings
    // 0.4 units and h = 2 swings 1.6.
    const float side = amplitude * h * h * wave;
    const float forward = 0.35f * amplitude * h * h * std::cos(speed * 0.7f * t + phase - h);
    plates[i]->SetLocalPosition({side, i * plateSpacing, forward});
    plates[i]->SetLocalRotation(FromEuler({forward * 6, 0, -side * 6}));
  }
}

}  // namespace sr
