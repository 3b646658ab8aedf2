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
using Failure = SqliteSettingsStore::OpenFailure;

constexpr const char* kLastsThisRun = "; settings will last only until the game closes.";
// What SQLite keeps beside the file while it works: a rollback journal, a write-ahead log and
// the log's shared-memory index.
constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

std::unique_ptr<SettingsStore> InMemory(const std::function<void(const std::string&)>& warn,
                                        const std::string& sentence) {
  if (warn) warn(sentence);
  return std::make_unique<MemorySettingsStore>();
}

std::string KindName(fs::file_type type) {
  switch (type) {
    case fs::file_type::directory:
      return "a folder";
    case fs::file_type::fifo:
      return "a FIFO";
    case fs::file_type::socket:
      return "a socket";
    case fs::file_type::block:
    case fs::file_type::character:
      return "a device";
    case fs::file_type::symlink:
      return "a link";
    default:
      return "not a plain file";
  }
}

// Renames `file` to the first free `file<tag>-<n>`; empty, with `error` set, when it cannot.
fs::path MoveToFreeName(const fs::path& file, const char* tag, std::error_code& error) {
  for (int n = 1;; ++n) {
    const fs::path aside = file.string() + tag + "-" + std::to_string(n);
    const fs::file_status status = fs::symlink_status(aside, error);
    if (fs::exists(status)) continue;
    if (status.type() != fs::file_type::not_found) return {};
    error.clear();
    fs::rename(file, aside, error);
    return error ? fs::path() : aside;
  }
}

// Renames the damaged file, with what SQLite keeps beside it so a fresh database never
// replays a stale journal or log, to the first free settings.db.damaged-<n>.
fs::path MoveAside(const fs::path& file, std::error_code& error) {
  const fs::path aside = MoveToFreeName(file, ".damaged", error);
  if (aside.empty()) return {};
  for (const char* suffix : kCompanions) {
    const fs::path companion = file.string() + suffix;
    std::error_code ignored;
    if (!fs::exists(fs::symlink_status(companion, ignored))) continue;
    fs::rename(companion, aside.string() + suffix, ignored);
    if (ignored) fs::remove(companion, ignored);
  }
  return aside;
}

// SQLite blocks for ever opening a FIFO where it looks for a companion, and fails every write
// on a folder there: anything there that is not a plain file is set aside, with a warning. An
// empty result is success, else the sentence why the file cannot be used.
std::string SetAsideStrangeCompanions(const fs::path& file,
                                      const std::function<void(const std::string&)>& warn) {
  for (const char* suffix : kCompanions) {
    const fs::path companion = file.string() + suffix;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(companion, error);
    if (!fs::exists(status) || fs::is_regular_file(status)) continue;
    const std::string kind = KindName(status.type());
    const fs::path aside = MoveToFreeName(companion, ".aside", error);
    if (aside.empty()) {
      return std::string("\"") + companion.string() + "\" beside the settings file is " + kind +
             " and could not be moved aside (" + error.message() + ")";
    }
    if (warn) {
      warn(std::string("\"") + companion.string() + "\" beside the settings file was " + kind +
           ", which the game cannot use, so it was moved to \"" + aside.string() + "\".");
    }
  }
  return {};
}

SqliteSettingsStore::OpenResult OpenFile(const fs::path& file, fs::file_status status,
                                         const std::function<void(const std::string&)>& warn) {
  std::error_code error;
  // SQLite would take an empty file for a fresh database: the game's own file is never empty,
  // so its settings were lost, and a log beside it must not be replayed into a fresh one.
  if (fs::is_regular_file(status) && fs::file_size(file, error) == 0 && !error)
    return {nullptr, Failure::kDamaged, "the file is empty"};
  return SqliteSettingsStore::Open(file.string(), warn);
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
  const fs::file_status status = fs::status(file, error);
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    return InMemory(warn, "Settings file \"" + file.string() + "\" is " + KindName(status.type()) +
                              ", not a file" + kLastsThisRun);
  }
  if (const std::string problem = SetAsideStrangeCompanions(file, warn); !problem.empty())
    return InMemory(warn, problem + kLastsThisRun);

  SqliteSettingsStore::OpenResult opened = OpenFile(file, status, warn);
  if (opened.store) {
    if (opened.failure == Failure::kLocked && warn) {
      warn("Settings file \"" + file.string() + "\" is locked by another program (" +
           opened.reason + "): the game reads it as it was and saves to it once the lock goes.");
    }
    return std::move(opened.store);
  }
  if (opened.failure == Failure::kReadOnly || opened.failure == Failure::kUnwritable) {
    SqliteSettingsStore::OpenResult read = SqliteSettingsStore::OpenReadOnly(file.string(), warn);
    if (read.store) {
      if (warn) {
        warn("Settings file \"" + file.string() + "\" can only be read (" + opened.reason +
             "): the game reads it, and changes last only until the game closes.");
      }
      return std::move(read.store);
    }
    if (read.failure != Failure::kDamaged) {
      return InMemory(warn, "Cannot save settings in \"" + file.string() + "\" (" +
                                opened.reason + ")" + kLastsThisRun);
    }
    opened = std::move(read);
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
    // This must come before SDL_GetPrefPath reads the environment, and it changes it for this
    // process only.
    unsetenv("XDG_DATA_HOME");
  }
  char* path = SDL_GetPrefPath("StackRun", "StackRun");
  if (!path) return ".";
  // SDL allocated path, so it is copied before SDL_free gives it back.
  std::string folder(path);
  SDL_free(path);
  return folder;
}

}  // namespace sr
