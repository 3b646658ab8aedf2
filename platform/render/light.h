#pragma once

#include "platform/render/drawable.h"
#include "platform/core/math.h"

namespace sr {

// The scene's directional light, shining along its scene object's forward axis. The renderer
// uses the first enabled one it finds; ambient light lives in RenderSettings.
class Light : public Drawable {
 public:
  Light() : Drawable(Kind::Light) {}
  Color color{1.0f, 0.96f, 0.88f, 1};
  float intensity = 1.0f;

  Vec3 direction() const;
};

}  // namespace sr
