/*
 * Works out a scale from the screen size, then sizes and centres the canvas with it. An enabled
 * canvas is registered with the UiSystem service; where there is no such service, enabling and
 * disabling do nothing.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace sr {

float Canvas::ScaleFor(Vec2 screen) const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  // An empty screen or reference falls back to 1, which keeps the later logarithms and the
  // division by the scale finite.
  if (screen.x <= 0 || screen.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0)
    return 1;
  const float wide = screen.x / referenceResolution.x;
  const float tall = screen.y / referenceResolution.y;
  switch (scaleMode) {
    case CanvasScaleMode::Fit:
      return std::min(wide, tall);
    case CanvasScaleMode::Expand:
      return std::max(wide, tall);
    default: {
      // Blend in log space, so 2× wider and 2× shorter cancel out at 0.5.
      const float t = Clamp(matchWidthOrHeight, 0.0f, 1.0f);
      // With a 1080×1920 reference, a 2160×960 screen has ratios 2 and 0.5; their logs 1 and -1
      // cancel at t = 0.5, giving 1, where a plain average would give 1.25.
      return std::exp2(std::log2(wide) * (1 - t) + std::log2(tall) * t);
    }
  }
}

UiRect* Canvas::rectTransform() const {
  return gameObject().GetComponent<UiRect>();
}

void Canvas::FitToScreen(Vec2 screen) {
  scale_ = ScaleFor(screen);
  Transform& t = transform();
  const Vec3 scale(scale_, scale_, 1);
  if (t.localScale() != scale) t.SetLocalScale(scale);
  if (UiRect* rect = rectTransform()) {
    rect->anchorMin = rect->anchorMax = rect->pivot = Vec2(0.5f);
    // Size times scale is the screen again: 1080 pixels at scale 0.5 make 2160 units.
    rect->sizeDelta = screen / scale_;
  }
  const Vec3 centre(screen * 0.5f, 0);
  if (t.parent()) {
    t.SetPosition(centre);
  } else if (t.localPosition() != centre) {
    t.SetLocalPosition(centre);
  }
  if (UiRect* rect = rectTransform()) rect->SyncToParent();
}

void Canvas::OnEnable() {
  if (UiSystem* ui = world().Service<UiSystem>()) ui->AddCanvas(*this);
}

void Canvas::OnDisable() {
  if (UiSystem* ui = world().Service<UiSystem>()) ui->RemoveCanvas(*this);
}

}  // namespace sr
