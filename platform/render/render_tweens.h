#pragma once

#include <string>

#include "platform/core/tween.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"

namespace sr {

// Tweens of renderer and camera values. Each dies with the component it animates; the
// material tweens write to the renderer's own material.
Tween& TweenColor(Tweens& tweens, MeshRenderer& renderer, Color end, float duration);
Tween& TweenColor(Tweens& tweens, MeshRenderer& renderer, std::string property, Color end,
                  float duration);
Tween& TweenFloat(Tweens& tweens, MeshRenderer& renderer, std::string property, float end,
                  float duration);
Tween& TweenFieldOfView(Tweens& tweens, Camera& camera, float end, float duration);

}  // namespace sr
