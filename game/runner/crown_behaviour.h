#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace sr {

class LevelManager;

// A crown that keeps its object at `targetPos` after every frame. Nothing gives it a target,
// so a crown stays at the world origin.
class CrownBehaviour : public Component {
 public:
  Ref<LevelManager> levelManager;  // looked up on the first frame, kept for later use
  Vec3 targetPos{0, 0, 0};         // world units

 protected:
  void OnFirstFrame() override;
  void OnLateTick() override;
};

}  // namespace sr
