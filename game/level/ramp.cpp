#include "game/level/ramp.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"

namespace sr {

void Ramp::OnFirstFrame() {
  GameObject* straight = straightPart.get();
  if (!straight) return;
  Transform& t = straight->transform();
  Vec3 scale = t.localScale();
  // Never shorter than 5, however short the value.
  scale.z = std::max(std::abs(static_cast<float>(info.value)) - t.localPosition().z, 5.0f);
  t.SetLocalScale(scale);
}

}  // namespace sr
