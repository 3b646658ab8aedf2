#pragma once

#include <functional>
#include <map>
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
// - a NaN float reads back as 0.
//
// A read that SQLite fails is not absence: it answers with the value last read or written for
// the key (every value is read once at open) and warns once until reads work again.
// A set that cannot be written (disk full, the file locked by another copy of the game) waits
// in memory, so the game still sees it; every later set tries again to write all that waits,
// and so does closing the store. It warns once until a write works again.
class SqliteSettingsStore : public SettingsStore {
 public:
  using Warn = std::function<void(const std::string&)>;

  enum class OpenFailure { kNone, kDamaged, kUnwritable, kReadOnly };
  struct OpenResult {
    std::unique_ptr<SqliteSettingsStore> store;  // empty when the open failed
    OpenFailure failure = OpenFailure::kNone;
    std::string reason;  // SQLite's words for the failure
  };

  // Opens or creates the file at path. kDamaged: the file is not a database, fails
  // PRAGMA quick_check or holds some other kv table. kUnwritable: it cannot be opened for writing.
  // kReadOnly: it can only be read (ReadSnapshot takes its settings).
  static OpenResult Open(const std::string& path, Warn warn);

  // Copies every setting of the file at path into `out`, opening it for reading only. Empty on
  // success, else SQLite's words for the failure.
  static std::string ReadSnapshot(const std::string& path, MemorySettingsStore& out);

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

  using Values = std::map<std::string, SettingsValue, std::less<>>;

  // The stored value, or nothing for an absent key. Text is only copied out when wanted.
  std::optional<SettingsValue> Read(std::string_view key, bool withText) const;
  void Write(std::string_view key, SettingsValue value);
  // Writes every set still waiting, in one commit; false (warned once) when it cannot.
  bool SaveUnsaved();
  int Upsert(const std::string& key, const SettingsValue& value);

  Connection db_;
  Statement select_;
  Statement upsert_;
  std::string path_;
  Warn warn_;
  mutable Values seen_;  // the last value read or written per key, for a read that fails
  Values unsaved_;       // sets not yet in the file
  bool writesFailing_ = false;
  mutable bool readsFailing_ = false;
};

}  // namespace sr
