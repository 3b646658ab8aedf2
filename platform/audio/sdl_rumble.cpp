/*
 * Vibrates the first game controller that has rumble or, failing that, the first haptic device
 * that accepts simple rumble. Open gives the object just one of the two handles, and Vibrate and
 * the destructor act on whichever is set.
 */
#include "platform/audio/sdl_rumble.h"

#include <SDL.h>

#include <cmath>

namespace sr {

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC;
}  // namespace

std::unique_ptr<SdlRumble> SdlRumble::Open() {
  if (SDL_InitSubSystem(kSubsystems) != 0) return nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* controller = SDL_GameControllerOpen(i);
    if (controller && SDL_GameControllerHasRumble(controller))
      return std::unique_ptr<SdlRumble>(new SdlRumble(controller, nullptr));
    if (controller) SDL_GameControllerClose(controller);
  }
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    SDL_Haptic* haptic = SDL_HapticOpen(i);
    if (haptic && SDL_HapticRumbleInit(haptic) == 0)
      return std::unique_ptr<SdlRumble>(new SdlRumble(nullptr, haptic));
    if (haptic) SDL_HapticClose(haptic);
  }
  // SDL counts starts of a subsystem, so each successful start is matched by one quit: here when
  // nothing was found, otherwise in the destructor after the device is closed.
  SDL_QuitSubSystem(kSubsystems);
  return nullptr;
}

SdlRumble::~SdlRumble() {
  if (controller_) SDL_GameControllerClose(controller_);
  if (haptic_) SDL_HapticClose(haptic_);
  SDL_QuitSubSystem(kSubsystems);
}

void SdlRumble::Vibrate(HapticPattern, HapticShape shape) {
  // Rounded, since 0.035 s in floating point could land just under 35 ms and be cut to 34.
  const auto ms = static_cast<Uint32>(std::lround(shape.seconds * 1000.0f));
  if (controller_) {
    // The heavy motor carries the force; the light one adds the edge of a sharp tap.
    const auto strong = static_cast<Uint16>(shape.strength * 0xFFFF);
    // Strength must lie in 0..1 to fit 16 bits. At 0.25 the motors get 16383 and 4095.
    const auto weak = static_cast<Uint16>(shape.strength * shape.strength * 0xFFFF);
    SDL_GameControllerRumble(controller_, strong, weak, ms);
  } else if (haptic_) {
    SDL_HapticRumblePlay(haptic_, shape.strength, ms);
  }
}

}  // namespace sr
