#pragma once

#include <memory>

#include "platform/audio/haptics.h"

namespace sr {

// What vibrates on this target: a rumble device on the desktop, the phone itself through the
// browser's vibration API. Null where there is none.
std::unique_ptr<HapticDevice> OpenVibrationDevice();

}  // namespace sr
