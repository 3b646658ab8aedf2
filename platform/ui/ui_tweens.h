#pragma once

#include "platform/core/math.h"
#include "platform/core/tween.h"

namespace sr {

class CanvasGroup;
class Graphic;
class UiRect;

// Tweens of user-interface values, built on Tweens::To.
Tween& FadeTo(Tweens& tweens, Graphic& graphic, float alpha, float duration);
Tween& FadeTo(Tweens& tweens, CanvasGroup& group, float alpha, float duration);
Tween& ColorTo(Tweens& tweens, Graphic& graphic, Color color, float duration);
Tween& AnchorPosTo(Tweens& tweens, UiRect& rect, Vec2 position, float duration);
// The anchored position's height alone (x stays wherever it is).
Tween& AnchorPosYTo(Tweens& tweens, UiRect& rect, float y, float duration);
Tween& SizeDeltaTo(Tweens& tweens, UiRect& rect, Vec2 size, float duration);

}  // namespace sr
