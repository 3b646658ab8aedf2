#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/store/settings_store.h"

namespace sr {

// The game's settings: the file settings.db in folder (made if missing). A damaged file, or one
// holding anything besides the game's table, is renamed to settings.db.damaged-<n> and the game
// starts on defaults; a file that may only be read is read, and changes last the run; a file
// another program locks is read as it lies and saved once the lock goes; a folder that cannot be
// written gives settings held in memory for this run. Each case reports one sentence to warn.
std::unique_ptr<SettingsStore> OpenSettingsStore(
    const std::string& folder, const std::function<void(const std::string&)>& warn);

// The settings file in `folder`; the files kept beside it (its log, its shared memory, the
// damaged copies set aside) all begin with its name.
std::string SettingsFilePath(const std::string& folder);

// SDL's per-user preferences folder for the game, or "." when SDL cannot name one.
std::string DefaultSettingsFolder();

}  // namespace sr
