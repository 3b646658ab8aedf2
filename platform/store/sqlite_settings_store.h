#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/settings_saver.h"
#include "platform/store/settings_store.h"
#include "platform/store/settings_value.h"
#include "platform/store/sqlite_file.h"

namespace sr {

// Settings in one SQLite file: table kv(key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT,
// WITHOUT ROWID, and nothing else. STRICT keeps each value's own type, so "007" stays text and
// 1.0f stays real. Every set is its own commit in WAL mode with synchronous=NORMAL: once a set
// returns it survives the game being killed (a power cut may lose the last few, never the
// file). Keys and values go in as bound parameters only, so any bytes round-trip. Only the
// keys the game asks for are read, so whatever else a file holds costs nothing.
//
// Reading rules (shared with MemorySettingsStore):
// - an absent key reads as 0, 0.0 and "";
// - an int read as float converts, a float read as int truncates toward zero (clamped to the
//   int range, NaN gives 0);
// - any other mismatch (a string read as a number, a number read as a string) gives the default;
// - a NaN float reads back as 0.
//
// The file's keys are listed once, at open, with their values when they are numbers; a text is
// read when first asked for, so a huge value nobody asks for costs nothing. From then on the
// store answers from what it listed and what was set, so another program's changes to the
// file during the run are not seen. A text that cannot be read is not absence: it reads as
// empty and the store warns once until reads work again.
// A set never waits for a lock: one that cannot be written at once (the file locked by another
// program, the disk full) waits in memory, where the game still sees it, and the saver keeps
// trying off the frame (SettingsSaver). It warns once until a write works again.
class SqliteSettingsStore : public SettingsStore {
 public:
  using Warn = std::function<void(const std::string&)>;

  enum class OpenFailure { kNone, kLocked, kDamaged, kUnwritable, kReadOnly };
  struct OpenResult {
    std::unique_ptr<SqliteSettingsStore> store;  // empty when the open failed
    OpenFailure failure = OpenFailure::kNone;
    std::string reason;  // SQLite's words for the failure, or what is not the game's
  };

  // Opens or creates the file at path. kDamaged: the file is not a database, fails
  // PRAGMA quick_check or holds anything besides the game's table. kUnwritable: it cannot be
  // opened for writing. kReadOnly: it can only be read (OpenReadOnly reads it).
  // kLocked comes with a store: another program locks the file against readers too, so the
  // store reads the file as it lies on disk and its saver writes once the lock goes.
  static OpenResult Open(const std::string& path, Warn warn);

  // Opens the file for reading only; sets last until the store is gone. kNone with a store, or
  // kDamaged or kUnwritable with the reason.
  static OpenResult OpenReadOnly(const std::string& path, Warn warn);

  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  bool HasKey(std::string_view key) const override;
  StoredKind KindOf(std::string_view key) const override;
  int GetInt(std::string_view key) const override;
  float GetFloat(std::string_view key) const override;
  std::string GetString(std::string_view key) const override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;
  std::string SaveBeforeExit() override;

 private:
  // `saver` empty: the file is only read.
  SqliteSettingsStore(sqlite_file::Connection db, sqlite_file::Listing listing, std::string path,
                      Warn warn, std::unique_ptr<SettingsSaver> saver);

  struct Known {
    SettingsValue value;  // a text not read yet: the empty string
    bool textRead = true;
  };

  // The stored value, or nothing for an absent key. Text is only copied out when wanted.
  std::optional<SettingsValue> Read(std::string_view key, bool withText) const;
  void Write(std::string_view key, SettingsValue value);

  sqlite_file::Connection db_;  // for reads only; the saver writes over a connection of its own
  mutable sqlite_file::Statement selectValue_;  // made when a text is first asked for
  std::string path_;
  Warn warn_;
  std::unique_ptr<SettingsSaver> saver_;
  mutable std::map<std::string, Known, std::less<>> known_;  // the file's keys, and every set
  bool writesFailing_ = false;  // said, until a write works again
  bool setsWaited_ = false;     // a set went to the saver's thread since the last was saved
  bool savedBeforeExit_ = false;  // SaveBeforeExit ran, and nothing was set since
  mutable bool readsFailing_ = false;
};

}  // namespace sr
