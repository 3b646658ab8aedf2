/*
 * Starts tweens of UI properties by handing Tweens::To a getter, a setter, the end value and the
 * duration. The lambdas hold the element by reference, so it must be alive whenever they run.
 */
#include "platform/ui/ui_tweens.h"

#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_rect.h"

namespace sr {

Tween& FadeTo(Tweens& tweens, Graphic& graphic, float alpha, float duration) {
  return tweens.To<float>(
      &graphic, [&graphic] { return graphic.color.a; },
      [&graphic](float a) { graphic.color.a = a; }, alpha, duration);
}

Tween& FadeTo(Tweens& tweens, CanvasGroup& group, float alpha, float duration) {
  return tweens.To<float>(
      &group, [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, alpha,
      duration);
}

Tween& ColorTo(Tweens& tweens, Graphic& graphic, Color color, float duration) {
  return tweens.To<Color>(
      &graphic, [&graphic] { return graphic.color; }, [&graphic](Color c) { graphic.color = c; },
      color, duration);
}

Tween& AnchorPosTo(Tweens& tweens, UiRect& rect, Vec2 position, float duration) {
  return tweens.To<Vec2>(
      &rect, [&rect] { return rect.anchoredPosition(); },
      [&rect](Vec2 p) { rect.SetAnchoredPosition(p); }, position, duration);
}

Tween& AnchorPosYTo(Tweens& tweens, UiRect& rect, float y, float duration) {
  return tweens.To<float>(
      &rect, [&rect] { return rect.anchoredPosition().y; },
      [&rect](float v) {
        // x is read afresh at each step, so other code can move the element sideways in the
        // meantime.
        rect.SetAnchoredPosition({rect.anchoredPosition().x, v});
      },
      y, duration);
}

// Only sizeDelta is written, and rect() follows at once; children are placed anew at the next
// layout pass.
Tween& SizeDeltaTo(Tweens& tweens, UiRect& rect, Vec2 size, float duration) {
  return tweens.To<Vec2>(
      &rect, [&rect] { return rect.sizeDelta; }, [&rect](Vec2 s) { rect.sizeDelta = s; }, size,
      duration);
}

}  // namespace sr
