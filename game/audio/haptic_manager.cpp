/*
 * Keeps the vibration choice in step across the flag, the settings store, the two pictures and the
 * platform's haptics switch. The first frame and each toggle go through the same two turn-on and
 * turn-off methods.
 */
#include "game/audio/haptic_manager.h"

#include "platform/audio/haptics.h"
#include "platform/core/world.h"
#include "platform/store/settings_store.h"
#include "platform/ui/image.h"

namespace sr {

void HapticManager::OnFirstFrame() {
  if (ReadChoice(world(), kHapticChoice) == 0) TurnOffHaptic();
}

void HapticManager::ToggleHaptic() {
  if (isHapticOn)
    TurnOffHaptic();
  else
    TurnOnHaptic();
}

void HapticManager::TurnOffHaptic() {
  isHapticOn = false;
  Store(0);
  Image* off = hapticOffImage.get();
  if (!off) return;
  off->gameObject().SetActive(true);
  Image* on = hapticOnImage.get();
  if (!on) return;
  on->gameObject().SetActive(false);
  SetSwitch(false);
}

void HapticManager::TurnOnHaptic() {
  isHapticOn = true;
  Store(1);
  Image* off = hapticOffImage.get();
  if (!off) return;
  off->gameObject().SetActive(false);
  Image* on = hapticOnImage.get();
  if (!on) return;
  on->gameObject().SetActive(true);
  SetSwitch(true);
}

void HapticManager::Store(int value) {
  // Without a settings store the choice lives only in isHapticOn and is lost with this component.
  if (SettingsStore* store = world().Service<SettingsStore>()) store->SetInt(kHapticChoice.key, value);
}

void HapticManager::SetSwitch(bool on) {
  // Without a haptics service the toggle still stores and shows the choice.
  if (Haptics* haptics = world().Service<Haptics>()) haptics->SetEnabled(on);
}

}  // namespace sr
