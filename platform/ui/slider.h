#pragma once

#include <cstdint>

#include "platform/core/handle.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace sr {

class UiRect;

enum class SliderDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between `minValue` and `maxValue`, dragged by the pointer along the rectangle of
// its handle's parent (else its fill's parent, else its own). Every change of the value
// notifies `onValueChanged` with the new value; setting the same value again does not.
class Slider : public Selectable {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<UiRect> fillRect;    // stretched from the start to the value
  Ref<UiRect> handleRect;  // placed at the value
  UiEvent<float> onValueChanged;

  // Always within the range, even right after the range was changed.
  float value() const { return Constrain(value_); }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // 0 at minValue, 1 at maxValue.
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void PointerDown(Vec2 screen) override;
  void PointerDrag(Vec2 screen) override;

 protected:
  void OnEnable() override;
  // Keeps fill and handle in step with range or direction changes made to the fields.
  void OnLateTick() override;

 private:
  float Constrain(float value) const;
  void Set(float value, bool notify);
  void UpdateVisuals();
  void DragTo(Vec2 screen);

  float value_ = 0;
};

}  // namespace sr
