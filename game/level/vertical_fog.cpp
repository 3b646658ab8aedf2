/*
 * The first frame fixes the offset between runner and fog. After that a tick moves the fog only
 * when the runner's height less that offset is below the fog's last recorded height.
 */
#include "game/level/vertical_fog.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace sr {
namespace {

constexpr float kFollowSpeed = 150;  // world units per second

}  // namespace

void VerticalFog::OnFirstFrame() {
  startPos = transform().position();
  lastPos = startPos;
  if (const GameObject* runner = player.get()) playerOffset = runner->transform().position() - startPos;
}

void VerticalFog::OnTick() {
  const GameObject* runner = player.get();
  if (!runner) return;
  const Vec3 p = runner->transform().position();
  const float h = p.y - playerOffset.y;
  if (h >= lastPos.y) return;
  const Vec3 target{p.x - playerOffset.x, h, p.z - playerOffset.z};
  // The speed limit can leave the fog short of the target; lastPos then records the height really
  // reached, so the next ticks carry on the chase.
  transform().SetPosition(
      StepToward(transform().position(), target, kFollowSpeed * world().time().deltaTime()));
  lastPos = transform().position();
}

}  // namespace sr
