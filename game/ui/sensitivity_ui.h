#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sr {

class Slider;
class Text;

// A steering sensitivity slider's label and memory: shows the slider's value with two
// decimals every frame, and stores it under "dragSpeed" or "incrementSpeed" on each change.
class SensitivityUI : public Component {
 public:
  enum class Type { DragSpeed = 0, IncrementSpeed = 1 };

  Type type = Type::DragSpeed;
  Ref<Slider> sensitivitySlider;
  Ref<Text> valueText;

  // For the slider's value-changed notification; the value is read back from the slider.
  void OnValueChanged(float newValue);

 protected:
  void OnTick() override;
};

// Fixed point with two decimals: 2 -> "2.00", 1.5 -> "1.50".
std::string FormatF2(float value);

}  // namespace sr
