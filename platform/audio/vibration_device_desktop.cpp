/*
 * Passes on the rumble device, or null, as a HapticDevice.
 */
#include "platform/audio/vibration_device.h"

#include "platform/audio/sdl_rumble.h"

namespace sr {

std::unique_ptr<HapticDevice> OpenVibrationDevice() { return SdlRumble::Open(); }

}  // namespace sr
