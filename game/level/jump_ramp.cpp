/*
 * Marks the ramp used and tweens its shininess down to 0.087, then up to 1.
 */
#include "game/level/jump_ramp.h"

#include "platform/core/world.h"
#include "platform/render/render_tweens.h"

namespace sr {

void JumpRamp::OnUsed() {
  isUsed = true;
  MeshRenderer* renderer = rampMesh.get();
  if (!renderer) return;
  Tweens& tweens = world().tweens();
  TweenFloat(tweens, *renderer, "_Shininess", 0.087f, 0.15f)
      .OnComplete([&tweens, back = Ref<MeshRenderer>(renderer)] {
        // Looked up again, as the renderer may be gone by now.
        if (MeshRenderer* r = back.get()) TweenFloat(tweens, *r, "_Shininess", 1.0f, 0.15f);
      });
}

}  // namespace sr
