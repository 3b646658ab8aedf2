#pragma once

#include <memory>

#include "platform/audio/haptics.h"

struct _SDL_GameController;
struct _SDL_Haptic;

namespace sr {

// Vibration on a desktop: a game controller's rumble, or else a force-feedback device.
class SdlRumble : public HapticDevice {
 public:
  // The first device that can rumble; null when there is none (the usual desktop).
  static std::unique_ptr<SdlRumble> Open();
  ~SdlRumble() override;
  SdlRumble(const SdlRumble&) = delete;
  SdlRumble& operator=(const SdlRumble&) = delete;

  void Vibrate(HapticPattern pattern, HapticShape shape) override;

 private:
  SdlRumble(_SDL_GameController* controller, _SDL_Haptic* haptic)
      : controller_(controller), haptic_(haptic) {}

  _SDL_GameController* controller_;
  _SDL_Haptic* haptic_;
};

}  // namespace sr
