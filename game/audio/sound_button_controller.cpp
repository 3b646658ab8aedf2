/*
 * Flips the sound setting through the registered SoundManager and mirrors the outcome in two
 * pictures, either of which may be missing.
 */
#include "game/audio/sound_button_controller.h"

#include "game/audio/sound_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"

namespace sr {

void SoundButtonController::ToggleSound() {
  SoundManager* sound = SoundManager::Instance.get();
  if (!sound) return;
  sound->SetSound(!sound->IsSoundOn());
  // Read back, not assumed: without a settings store IsSoundOn stays true.
  const bool on = sound->IsSoundOn();
  if (Image* image = soundOnImage.get()) image->gameObject().SetActive(on);
  if (Image* image = soundOffImage.get()) image->gameObject().SetActive(!on);
}

}  // namespace sr
