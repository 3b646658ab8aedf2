/*
 * Returns the very store it was given, unwrapped, with ownership passing through.
 */
#include "platform/store/lasting_settings.h"

namespace sr {

std::unique_ptr<SettingsStore> MakeLasting(std::unique_ptr<SettingsStore> store) { return store; }

}  // namespace sr
