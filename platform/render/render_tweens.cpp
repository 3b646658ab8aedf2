/*
 * Each function turns one renderer or camera value into a tween by giving Tweens a getter, a
 * setter, an end value and a duration. The component's address goes in first as the tween's
 * target, and the short TweenColor only picks "_Color" and forwards.
 */
#include "platform/render/render_tweens.h"

namespace sr {

Tween& TweenColor(Tweens& tweens, MeshRenderer& renderer, Color end, float duration) {
  return TweenColor(tweens, renderer, "_Color", end, duration);
}

Tween& TweenColor(Tweens& tweens, MeshRenderer& renderer, std::string property, Color end,
                  float duration) {
  // The lambdas run after this call returns, so they hold their own copy of the property name.
  MeshRenderer* r = &renderer;
  return tweens.To<Color>(
      r, [r, property] { return r->material().GetColor(property); },
      [r, property](Color c) { r->material().SetColor(property, c); }, end, duration);
}

Tween& TweenFloat(Tweens& tweens, MeshRenderer& renderer, std::string property, float end,
                  float duration) {
  MeshRenderer* r = &renderer;
  return tweens.To<float>(
      r, [r, property] { return r->material().GetFloat(property); },
      [r, property](float v) { r->material().SetFloat(property, v); }, end, duration);
}

Tween& TweenFieldOfView(Tweens& tweens, Camera& camera, float end, float duration) {
  Camera* c = &camera;
  return tweens.To<float>(
      c, [c] { return c->fieldOfView; }, [c](float v) { c->fieldOfView = v; }, end, duration);
}

}  // namespace sr
