#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/store/stored_choice.h"

namespace sr {

class Image;

// "Haptic": 0 is off, 1 on; a fresh install vibrates, and any other value counts as on.
inline constexpr IntChoice kHapticChoice{"Haptic", 1, 0, 1, 1, "vibration on"};

// The vibration toggle: drives the haptics switch, keeps the choice under "Haptic" and shows
// the on or the off picture. A stored 0 switches vibration off on its first frame; otherwise
// nothing is written until the first toggle.
class HapticManager : public Component {
 public:
  Ref<Image> hapticOnImage;
  Ref<Image> hapticOffImage;
  bool isHapticOn = true;  // this toggle's view of the setting

  // The control's click handler.
  void ToggleHaptic();

 protected:
  void OnFirstFrame() override;

 private:
  // Each stores the choice, swaps the pictures and sets the switch, in that order; a missing
  // picture stops the rest.
  void TurnOffHaptic();
  void TurnOnHaptic();
  void Store(int value);
  void SetSwitch(bool on);
};

}  // namespace sr
