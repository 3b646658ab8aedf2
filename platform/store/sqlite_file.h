#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/store/settings_value.h"

struct sqlite3;
struct sqlite3_stmt;

// What the settings store and its saver share about the SQLite file: its one table, the
// statements on it, and a check that a file holds that table and nothing else.
namespace sr::sqlite_file {

struct ConnectionCloser {
  void operator()(sqlite3* db) const;
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const;
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

inline constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT, "
    "WITHOUT ROWID";
// A lookup by key seeks the table, and a seek reads every row it compares whole: one huge
// value in the file would be read at every lookup. So a key is found by scanning the table,
// which reads each row's key only; a new key, once, has to seek to find its place.
inline constexpr const char* kSelectValue = "SELECT value FROM kv WHERE +key = ?1";
inline constexpr const char* kUpdate = "UPDATE kv SET value = ?2 WHERE +key = ?1";
inline constexpr const char* kInsert = "INSERT INTO kv(key, value) VALUES(?1, ?2)";

// More keys than the game ever keeps: a file that holds them is someone else's.
inline constexpr std::size_t kMostSettings = 10000;

// Opens `name` (a path, or a file: URI) with SQLite's `flags` and extended result codes.
// A failed open still hands back a connection, for its message; empty only when out of memory.
Connection OpenConnection(const std::string& name, int flags, int& code);

// A path as a read-only, immutable file: URI, for a file nobody may write or that is locked
// against every reader: SQLite then reads the file as it lies on disk, without locks.
std::string ImmutableUri(const std::string& path);

// Runs one statement to its end; `first` receives the first column of the first row, if any.
int Run(sqlite3* db, const char* sql, std::string* first = nullptr);

// A statement prepared to last, or nothing (with `code` saying why).
Statement Prepare(sqlite3* db, const char* sql, int& code);

// The value of a result column; text is only copied out when wanted.
SettingsValue ColumnValue(sqlite3_stmt* statement, int column, bool withText);

int BindKey(sqlite3_stmt* statement, std::string_view key);
// Stores one key's value with the prepared kUpdate and, for a key not in the file yet,
// kInsert; SQLITE_OK or the failure.
int Upsert(sqlite3* db, sqlite3_stmt* update, sqlite3_stmt* insert, std::string_view key,
           const SettingsValue& value);

// Every key of the table, with its value when it is a number or nothing; a text or blob
// (std::nullopt) waits until it is asked for. SQLITE_OK, SQLite's failure, or SQLITE_TOOBIG
// when the table holds more than kMostSettings keys.
using Listing = std::map<std::string, std::optional<SettingsValue>, std::less<>>;
int ListSettings(sqlite3* db, Listing& out);

// The first line of a message, short enough for one warning sentence.
std::string Brief(std::string text);
// SQLite's words for the connection's last failure, or for `code` when there is none.
std::string Reason(sqlite3* db, int code);

// What a file holds besides our table, checked before anything is written to it.
struct Shape {
  enum class Kind { kOurs, kEmpty, kForeign, kUnreadable } kind = Kind::kUnreadable;
  std::string reason;  // for kForeign, what is not ours; for kUnreadable, SQLite's words
  int code = 0;        // for kUnreadable, SQLite's result code
};
// Ours is the kv table exactly as kCreateTable makes it and nothing else but SQLite's own
// statistics; a table of another shape, a trigger, an index or a view is someone else's.
Shape CheckShape(sqlite3* db);

}  // namespace sr::sqlite_file
