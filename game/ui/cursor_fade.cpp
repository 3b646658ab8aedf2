/*
 * Each tick turns the pointer's movement since the last frame into a still time, and that time
 * decides which way the picture's alpha steps.
 */
#include "game/ui/cursor_fade.h"

#include <glm/geometric.hpp>

#include "platform/core/input.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/render/sprite_renderer.h"

namespace sr {

void CursorFade::OnTick() {
  SpriteRenderer* sprite = picture.get();
  if (!sprite) return;
  const Input& input = world().input();
  const float dt = world().time().deltaTime();
  const Vec2 pointer = input.PointerPosition();
  const bool moved = glm::distance(pointer, lastPointer_) >= stillPixels;
  lastPointer_ = pointer;
  // Release, movement or a fresh press puts the count back to 0. With the defaults, alpha starts
  // down after 0.5 s and needs 0.375 s more to go from 1 to 0.25.
  heldStill_ = input.PointerHeld() && !moved && !input.PointerWentDown() ? heldStill_ + dt : 0;
  const bool fading = heldStill_ >= stillSeconds;
  sprite->color.a = fading ? StepToward(sprite->color.a, fadedAlpha, fadePerSecond * dt)
                           : StepToward(sprite->color.a, 1, returnPerSecond * dt);
}

}  // namespace sr
