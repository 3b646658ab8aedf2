#include "platform/audio/vibration_device.h"

#include <emscripten.h>

#include <cmath>

namespace sr {

namespace {

EM_JS(int, BrowserCanVibrate, (), { return typeof navigator.vibrate === 'function' ? 1 : 0; });
// Before the player has touched the page a browser refuses to vibrate, and says so as an error.
EM_JS(void, BrowserVibrate, (int ms), {
  const activation = navigator.userActivation;
  if (!activation || activation.hasBeenActive) navigator.vibrate(ms);
});

// The browser's vibration API knows durations only: a pattern's strength is left out.
class BrowserVibration : public HapticDevice {
 public:
  void Vibrate(HapticPattern, HapticShape shape) override {
    BrowserVibrate(static_cast<int>(std::lround(shape.seconds * 1000.0f)));
  }
};

}  // namespace

std::unique_ptr<HapticDevice> OpenVibrationDevice() {
  if (!BrowserCanVibrate()) return nullptr;
  return std::make_unique<BrowserVibration>();
}

}  // namespace sr
