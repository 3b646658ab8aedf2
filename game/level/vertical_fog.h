#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace sr {

// The fog below the track. It keeps its place while the runner stays at or above the lowest
// height reached so far, and follows, downwards and along, when the runner drops lower, as
// when falling off the track.
class VerticalFog : public Component {
 public:
  Ref<GameObject> player;
  Vec3 startPos{0, 0, 0};
  Vec3 playerOffset{0, 0, 0};  // the runner's position less the fog's, taken at the start
  Vec3 lastPos{0, 0, 0};

 protected:
  void OnFirstFrame() override;
  void OnTick() override;
};

}  // namespace sr
