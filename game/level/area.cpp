/*
 * Finds the renderer on its own object at creation and, on SetColor, paints that renderer's
 * material with the settings' negative colour.
 */
#include "game/level/area.h"

#include <cstdio>

#include "game/flow/settings.h"
#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"

namespace sr {

std::string ToString(Color color) {
  // snprintf stops at 63 characters, so even huge components cannot overrun the buffer.
  char text[64];
  std::snprintf(text, sizeof text, "RGBA(%.3f, %.3f, %.3f, %.3f)", color.r, color.g, color.b,
                color.a);
  return text;
}

void Area::OnCreate() {
  mesh = gameObject().GetComponent<MeshRenderer>();
}

void Area::SetColor() {
  MeshRenderer* renderer = mesh.get();
  const GameSettings* tuning = Settings::s;
  if (!renderer || !tuning) return;
  world().log().Debug("Changing color of: " + ToString(*renderer) +
                      "to: " + ToString(tuning->negativeColor));
  renderer->material().SetColor("_BaseColor", tuning->negativeColor);
}

}  // namespace sr
