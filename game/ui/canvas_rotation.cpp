/*
 * Aims the object at the main camera each tick, borrowing the camera's up direction so both tilt
 * together.
 */
#include "game/ui/canvas_rotation.h"

#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace sr {

void CanvasRotation::OnFirstFrame() {
  cam = Camera::main();
}

void CanvasRotation::OnTick() {
  const Camera* camera = cam.get();
  if (!camera) return;
  transform().LookAt(camera->transform().position(), camera->transform().up());
}

}  // namespace sr
