#pragma once

#include <memory>

#include "platform/store/settings_store.h"

namespace sr {

// The store, made to keep every write past the end of the run. A browser holds the settings
// file in memory until it is copied to IndexedDB, so there each set is followed by that copy;
// on the desktop the file is on disk already and the store comes back as it is.
std::unique_ptr<SettingsStore> MakeLasting(std::unique_ptr<SettingsStore> store);

}  // namespace sr
