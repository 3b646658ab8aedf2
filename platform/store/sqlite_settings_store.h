#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/memory_settings_store.h"
#include "platform/store/settings_store.h"
#include "platform/store/settings_value.h"

struct sqlite3;
struct sqlite3_stmt;

namespace sr {

// Settings in one SQLite file: table kv(key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT,
// WITHOUT ROWID. STRICT keeps each value's own type, so "007" stays text and 1.0f stays real.
// Every set is its own commit in WAL mode with synchronous=NORMAL: once a set returns it
// survives the game being killed (a power cut may lose the last few, never the file).
// Keys and values go in as bound parameters only, so any bytes round-trip.
//
// Reading rules (shared with MemorySettingsStore):
// - an absent key reads as 0, 0.0 and "";
// - an int read as float converts, a float read as int truncates toward zero (clamped to the
//   int range, NaN gives 0);
// - any other mismatch (a string read as a number, a number read as a string) gives the default;
// - a NaN float reads back as 0;
// - a read that SQLite fails reads as the default.
//
// When a set cannot be written (disk full, file locked by another copy of the game) the store
// warns once and keeps every setting in memory from then on, so the game still sees its own
// changes for the rest of the run.
class SqliteSettingsStore : public SettingsStore {
 public:
  using Warn = std::function<void(const std::string&)>;

  enum class OpenFailure { kNone, kDamaged, kUnwritable };
  struct OpenResult {
    std::unique_ptr<SqliteSettingsStore> store;  // empty when the open failed
    OpenFailure failure = OpenFailure::kNone;
    std::string reason;  // SQLite's words for the failure
  };

  // Opens or creates the file at path. kDamaged: the file is not a database, fails
  // PRAGMA quick_check or holds some other kv table. kUnwritable: it cannot be opened for writing.
  static OpenResult Open(const std::string& path, Warn warn);

  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  bool HasKey(std::string_view key) const override;
  int GetInt(std::string_view key) const override;
  float GetFloat(std::string_view key) const override;
  std::string GetString(std::string_view key) const override;
  void SetInt(std::string_view key, int value) override;
  void SetFloat(std::string_view key, float value) override;
  void SetString(std::string_view key, std::string_view value) override;

 private:
  struct ConnectionCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

  SqliteSettingsStore(Connection db, Statement select, Statement upsert, std::string path,
                      Warn warn);

  // The stored value, or nothing for an absent key. Text is only copied out when wanted.
  std::optional<SettingsValue> Read(std::string_view key, bool withText) const;
  void Write(std::string_view key, SettingsValue value);
  void FallBackToMemory(const std::string& reason);

  Connection db_;
  Statement select_;
  Statement upsert_;
  std::string path_;
  Warn warn_;
  std::unique_ptr<MemorySettingsStore> fallback_;  // set once a write has failed
};

}  // namespace sr
