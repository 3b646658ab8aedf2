#include "platform/store/settings_store_factory.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/store/memory_settings_store.h"
#include "platform/store/sqlite_settings_store.h"

namespace sr {

namespace {

namespace fs = std::filesystem;

constexpr const char* kLastsThisRun = "; settings will last only until the game closes.";

std::unique_ptr<SettingsStore> InMemory(const std::function<void(const std::string&)>& warn,
                                        const std::string& sentence) {
  if (warn) warn(sentence);
  return std::make_unique<MemorySettingsStore>();
}

// Renames the damaged file, with its WAL and shared-memory files so a fresh database never
// replays a stale log, to the first free settings.db.damaged-<n>.
fs::path MoveAside(const fs::path& file, std::error_code& error) {
  for (int n = 1;; ++n) {
    const fs::path aside = file.string() + ".damaged-" + std::to_string(n);
    const fs::file_status status = fs::symlink_status(aside, error);
    if (fs::exists(status)) continue;
    if (status.type() != fs::file_type::not_found) return {};
    error.clear();
    fs::rename(file, aside, error);
    if (error) return {};
    for (const char* suffix : {"-wal", "-shm"}) {
      const fs::path companion = file.string() + suffix;
      std::error_code ignored;
      if (!fs::exists(fs::symlink_status(companion, ignored))) continue;
      fs::rename(companion, aside.string() + suffix, ignored);
      if (ignored) fs::remove(companion, ignored);
    }
    return aside;
  }
}

}  // namespace

std::string SettingsFilePath(const std::string& folder) {
  return ((folder.empty() ? fs::path(".") : fs::path(folder)) / "settings.db").string();
}

std::unique_ptr<SettingsStore> OpenSettingsStore(
    const std::string& folder, const std::function<void(const std::string&)>& warn) {
  const fs::path dir = folder.empty() ? fs::path(".") : fs::path(folder);
  std::error_code error;
  fs::create_directories(dir, error);
  if (error) {
    return InMemory(warn, "Cannot save settings in \"" + dir.string() + "\" (" + error.message() +
                              ")" + kLastsThisRun);
  }
  const fs::path file = SettingsFilePath(dir.string());
  SqliteSettingsStore::OpenResult opened = SqliteSettingsStore::Open(file.string(), warn);
  if (opened.store) return std::move(opened.store);
  if (opened.failure == SqliteSettingsStore::OpenFailure::kReadOnly) {
    auto kept = std::make_unique<MemorySettingsStore>();
    const std::string problem = SqliteSettingsStore::ReadSnapshot(file.string(), *kept);
    if (warn) {
      warn(problem.empty() ? "Settings file \"" + file.string() + "\" is read-only: the game reads it, " +
                                 "and changes last only until the game closes."
                           : "Settings file \"" + file.string() + "\" is read-only and cannot be read (" +
                                 problem + ")" + kLastsThisRun);
    }
    return kept;
  }
  if (opened.failure == SqliteSettingsStore::OpenFailure::kUnwritable) {
    return InMemory(warn, "Cannot save settings in \"" + file.string() + "\" (" + opened.reason +
                              ")" + kLastsThisRun);
  }

  const fs::path aside = MoveAside(file, error);
  if (error) {
    return InMemory(warn, "Settings file \"" + file.string() + "\" is damaged (" + opened.reason +
                              ") and could not be moved aside (" + error.message() + ")" +
                              kLastsThisRun);
  }
  SqliteSettingsStore::OpenResult fresh = SqliteSettingsStore::Open(file.string(), warn);
  if (!fresh.store) {
    return InMemory(warn, "Settings file \"" + file.string() + "\" was damaged (" + opened.reason +
                              ") and moved to \"" + aside.string() +
                              "\", but a new one could not be made (" + fresh.reason + ")" +
                              kLastsThisRun);
  }
  if (warn) {
    warn("Settings file \"" + file.string() + "\" was damaged (" + opened.reason +
         "), so it was moved to \"" + aside.string() + "\" and the game starts on default " +
         "settings.");
  }
  return std::move(fresh.store);
}

std::string DefaultSettingsFolder() {
  // An empty XDG_DATA_HOME means "unset"; SDL would take it as the root and put the settings
  // in /StackRun.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '\0') {
    unsetenv("XDG_DATA_HOME");
  }
  char* path = SDL_GetPrefPath("StackRun", "StackRun");
  if (!path) return ".";
  std::string folder(path);
  SDL_free(path);
  return folder;
}

}  // namespace sr
