/*
 * Shows a slider's value as text and saves it under the key chosen by type.
 */
#include "game/ui/sensitivity_ui.h"

#include <cstdio>

#include "game/flow/settings_keys.h"
#include "platform/core/world.h"
#include "platform/store/settings_store.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace sr {

std::string FormatF2(float value) {
  // The largest finite float prints 39 digits before the point, so sign, point, decimals and
  // terminator bring it to 44 bytes at most.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
  return buffer;
}

void SensitivityUI::OnTick() {
  Slider* slider = sensitivitySlider.get();
  Text* text = valueText.get();
  // Polled every frame, so the label needs no change notification.
  if (slider && text) text->SetText(FormatF2(slider->value()));
}

void SensitivityUI::OnValueChanged(float) {
  Slider* slider = sensitivitySlider.get();
  SettingsStore* store = world().Service<SettingsStore>();
  if (!slider || !store) return;
  switch (type) {
    case Type::DragSpeed:
      store->SetFloat(kDragSpeedKey, slider->value());
      break;
    case Type::IncrementSpeed:
      store->SetFloat(kIncrementSpeedKey, slider->value());
      break;
  }
}

}  // namespace sr
