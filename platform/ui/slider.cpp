/*
 * Keeps a number within a range and shows it through the anchors of a fill and a handle. A pointer
 * position becomes a fraction of an area's length, then a value, and ends in Set, which
 * constrains, stores, updates the visuals and notifies in that order. The stored number is
 * constrained again on each read, because the range fields can be changed directly.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/ui_rect.h"

namespace sr {

namespace {
bool Reversed(SliderDirection d) {
  return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
int Axis(SliderDirection d) {
  return d == SliderDirection::BottomToTop || d == SliderDirection::TopToBottom ? 1 : 0;
}
}  // namespace

float Slider::Constrain(float v) const {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  v = Constrain(v);
  // value() still reads the old value_ here, so the comparison has to come before the store.
  const bool changed = v != value();
  value_ = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::SetValue(float v) {
  Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
  Set(v, false);
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  // A range that runs downwards works too: from 10 to 0, the value 7 gives (7 - 10) / (0 - 10) =
  // 0.3.
  return Clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
  SetValue(minValue + (maxValue - minValue) * Clamp(t, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
  const int axis = Axis(direction);
  const bool reversed = Reversed(direction);
  const float t = normalizedValue();
  if (UiRect* fill = fillRect.get()) {
    Vec2 lo(0), hi(1);
    if (reversed)
      lo[axis] = 1 - t;
    else
      hi[axis] = t;
    fill->SetAnchors(lo, hi);
  }
  if (UiRect* handle = handleRect.get()) {
    Vec2 lo(0), hi(1);
    // Equal anchors pin the handle to one point on the axis; across it the handle keeps spanning 0
    // to 1.
    lo[axis] = hi[axis] = reversed ? 1 - t : t;
    handle->SetAnchors(lo, hi);
  }
}

void Slider::DragTo(Vec2 screen) {
  const UiRect* area = nullptr;
  // Anchors are fractions of the parent, so measuring the pointer in the same parent puts the
  // handle under it.
  if (UiRect* handle = handleRect.get()) area = handle->parentRect();
  if (!area)
    if (UiRect* fill = fillRect.get()) area = fill->parentRect();
  if (!area) area = gameObject().GetComponent<UiRect>();
  if (!area) return;
  const int axis = Axis(direction);
  const Rect r = area->rect();
  if (r.size[axis] <= 0) return;
  float t = (area->ScreenToLocal(screen)[axis] - r.min[axis]) / r.size[axis];
  // Right to left from 0 to 8, a touch a quarter of the way from the left edge gives 0.75, hence
  // 6.
  if (Reversed(direction)) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::PointerDown(Vec2 screen) {
  Selectable::PointerDown(screen);
  DragTo(screen);
}

void Slider::PointerDrag(Vec2 screen) {
  DragTo(screen);
}

void Slider::OnEnable() {
  SetValueWithoutNotify(value_);
}

void Slider::OnLateTick() {
  UpdateVisuals();
}

}  // namespace sr
