#include "platform/store/sqlite_settings_store.h"

#include <sqlite3.h>

#include <map>
#include <utility>

namespace sr {

namespace {

// Long enough to ride out another copy of the game finishing a write, short enough not to
// freeze a frame for long when the file stays locked: a set that still fails is tried again
// with the next one.
constexpr int kBusyTimeoutMs = 200;
// Closing waits longer: it is the last chance to save what waits.
constexpr int kLastSaveTimeoutMs = 2000;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT, "
    "WITHOUT ROWID";
constexpr const char* kSelect = "SELECT value FROM kv WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = "
    "excluded.value";
constexpr const char* kSelectAll = "SELECT key, value FROM kv";

// The first line of a message, short enough for one warning sentence.
std::string Brief(std::string text) {
  text = text.substr(0, text.find('\n'));
  constexpr std::size_t kMaxLength = 160;
  if (text.size() > kMaxLength) text = text.substr(0, kMaxLength) + "...";
  return text;
}

SqliteSettingsStore::OpenFailure Classify(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT
             ? SqliteSettingsStore::OpenFailure::kDamaged
             : SqliteSettingsStore::OpenFailure::kUnwritable;
}

// Runs one statement to its end; first receives the first column of the first row, if any.
int Run(sqlite3* db, const char* sql, std::string* first = nullptr) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (code != SQLITE_OK) return code;
  bool firstRow = true;
  while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
    if (first && firstRow) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
      *first = text ? text : "";
    }
    firstRow = false;
  }
  sqlite3_finalize(statement);
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

SettingsValue ColumnValue(sqlite3_stmt* statement, int column, bool withText) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
      return static_cast<std::int64_t>(sqlite3_column_int64(statement, column));
    case SQLITE_FLOAT:
      return sqlite3_column_double(statement, column);
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
      if (!withText) return std::string();
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
      const int size = sqlite3_column_bytes(statement, column);
      return bytes ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
    }
    default:
      return std::monostate{};
  }
}

// Resets a cached statement however the call using it ends.
class ResetOnExit {
 public:
  explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
  ~ResetOnExit() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  ResetOnExit(const ResetOnExit&) = delete;
  ResetOnExit& operator=(const ResetOnExit&) = delete;

 private:
  sqlite3_stmt* statement_;
};

int BindKey(sqlite3_stmt* statement, std::string_view key) {
  // A non-null pointer even for the empty key, so it binds as '' rather than NULL.
  return sqlite3_bind_text64(statement, 1, key.empty() ? "" : key.data(), key.size(), SQLITE_STATIC,
                             SQLITE_UTF8);
}

using AllValues = std::map<std::string, SettingsValue, std::less<>>;

// Every row of the kv table into `out`.
int ReadAll(sqlite3* db, AllValues& out) {
  sqlite3_stmt* raw = nullptr;
  int code = sqlite3_prepare_v2(db, kSelectAll, -1, &raw, nullptr);
  if (code != SQLITE_OK) return code;
  while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
    const SettingsValue key = ColumnValue(raw, 0, true);
    if (const auto* text = std::get_if<std::string>(&key))
      out.insert_or_assign(*text, ColumnValue(raw, 1, true));
  }
  sqlite3_finalize(raw);
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

// A path as the path part of a file: URI.
std::string UriPath(const std::string& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  for (const unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c <= ' ' || c >= 0x7F) {
      escaped += '%';
      escaped += kHex[c >> 4];
      escaped += kHex[c & 15];
    } else {
      escaped += static_cast<char>(c);
    }
  }
  return escaped;
}

}  // namespace

void SqliteSettingsStore::ConnectionCloser::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}

void SqliteSettingsStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::Open(const std::string& path, Warn warn) {
  sqlite3* raw = nullptr;
  const int opened =
      sqlite3_open_v2(path.c_str(), &raw,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  Connection db(raw);  // a failed open still hands back a connection to close
  auto failure = [&db](int code) {
    return OpenResult{nullptr, Classify(code),
                      Brief(db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code))};
  };
  if (opened != SQLITE_OK) return failure(opened);
  sqlite3_extended_result_codes(db.get(), 1);
  if (sqlite3_db_readonly(db.get(), "main") == 1) {
    return OpenResult{nullptr, OpenFailure::kReadOnly, "the file is read-only"};
  }
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);

  std::string check;
  if (int code = Run(db.get(), "PRAGMA quick_check", &check); code != SQLITE_OK) {
    return failure(code);
  }
  if (check != "ok") return OpenResult{nullptr, OpenFailure::kDamaged, Brief(check)};
  if (int code = Run(db.get(), kCreateTable); code != SQLITE_OK) {
    OpenResult result = failure(code);
    // A plain error here means a "kv" that is not our table.
    if ((code & 0xff) == SQLITE_ERROR) result.failure = OpenFailure::kDamaged;
    return result;
  }

  sqlite3_stmt* select = nullptr;
  sqlite3_stmt* upsert = nullptr;
  int code = sqlite3_prepare_v3(db.get(), kSelect, -1, SQLITE_PREPARE_PERSISTENT, &select, nullptr);
  Statement selectStatement(select);
  if (code == SQLITE_OK) {
    code = sqlite3_prepare_v3(db.get(), kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
  }
  Statement upsertStatement(upsert);
  if (code != SQLITE_OK) {
    // The file holds a kv table of some other shape.
    return OpenResult{nullptr, OpenFailure::kDamaged, Brief(sqlite3_errmsg(db.get()))};
  }
  // Switching to WAL rewrites the header, so it waits until the file is known to be ours.
  if (int code = Run(db.get(), "PRAGMA journal_mode=WAL"); code != SQLITE_OK) {
    return failure(code);
  }
  if (int code = Run(db.get(), "PRAGMA synchronous=NORMAL"); code != SQLITE_OK) {
    return failure(code);
  }
  AllValues seen;
  if (int code = ReadAll(db.get(), seen); code != SQLITE_OK) return failure(code);
  std::unique_ptr<SqliteSettingsStore> store(
      new SqliteSettingsStore(std::move(db), std::move(selectStatement),
                              std::move(upsertStatement), path, std::move(warn)));
  store->seen_ = std::move(seen);
  return OpenResult{std::move(store), OpenFailure::kNone, {}};
}

std::string SqliteSettingsStore::ReadSnapshot(const std::string& path, MemorySettingsStore& out) {
  // Read-only first; a file left in WAL mode whose shared-memory file cannot be made is then
  // read as immutable, which is what a file nobody may write is.
  std::string reason;
  for (const std::string& name : {path, "file:" + UriPath(path) + "?immutable=1"}) {
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
    int code = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    Connection db(raw);
    std::string check;
    if (code == SQLITE_OK) code = Run(db.get(), "PRAGMA quick_check", &check);
    if (code == SQLITE_OK && check != "ok") {
      reason = Brief(check);
      continue;
    }
    AllValues read;
    if (code == SQLITE_OK) code = ReadAll(db.get(), read);
    if (code == SQLITE_OK) {
      for (auto& [key, value] : read) out.Set(key, std::move(value));
      return {};
    }
    reason = Brief(db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(code));
  }
  return reason;
}

SqliteSettingsStore::SqliteSettingsStore(Connection db, Statement select, Statement upsert,
                                         std::string path, Warn warn)
    : db_(std::move(db)),
      select_(std::move(select)),
      upsert_(std::move(upsert)),
      path_(std::move(path)),
      warn_(std::move(warn)) {}

// Statements go before the connection they belong to.
SqliteSettingsStore::~SqliteSettingsStore() {
  if (const std::string lost = SaveBeforeExit(); !lost.empty() && warn_) warn_(lost);
  select_.reset();
  upsert_.reset();
}

std::string SqliteSettingsStore::SaveBeforeExit() {
  // Sets wait only after a failed save, which has been said already; a last failure is final.
  if (unsaved_.empty()) return {};
  sqlite3_busy_timeout(db_.get(), kLastSaveTimeoutMs);
  if (SaveUnsaved()) return {};
  return "The settings changed since could not be saved to \"" + path_ + "\" after all.";
}

bool SqliteSettingsStore::HasKey(std::string_view key) const {
  return Read(key, false).has_value();
}

StoredKind SqliteSettingsStore::KindOf(std::string_view key) const {
  const std::optional<SettingsValue> value = Read(key, false);
  return value ? KindOfValue(*value) : StoredKind::kAbsent;
}

int SqliteSettingsStore::GetInt(std::string_view key) const {
  const std::optional<SettingsValue> value = Read(key, false);
  return value ? ReadAsInt(*value) : 0;
}

float SqliteSettingsStore::GetFloat(std::string_view key) const {
  const std::optional<SettingsValue> value = Read(key, false);
  return value ? ReadAsFloat(*value) : 0.0f;
}

std::string SqliteSettingsStore::GetString(std::string_view key) const {
  std::optional<SettingsValue> value = Read(key, true);
  return value ? ReadAsString(std::move(*value)) : std::string();
}

void SqliteSettingsStore::SetInt(std::string_view key, int value) {
  Write(key, static_cast<std::int64_t>(value));
}

void SqliteSettingsStore::SetFloat(std::string_view key, float value) {
  Write(key, StoredFloat(value));
}

void SqliteSettingsStore::SetString(std::string_view key, std::string_view value) {
  Write(key, std::string(value));
}

std::optional<SettingsValue> SqliteSettingsStore::Read(std::string_view key, bool withText) const {
  if (const auto waiting = unsaved_.find(key); waiting != unsaved_.end()) return waiting->second;
  sqlite3_stmt* statement = select_.get();
  ResetOnExit reset(statement);
  int code = BindKey(statement, key);
  if (code == SQLITE_OK) code = sqlite3_step(statement);
  if (code == SQLITE_ROW) {
    readsFailing_ = false;
    SettingsValue value = ColumnValue(statement, 0, withText);
    if (withText || !std::holds_alternative<std::string>(value))
      seen_.insert_or_assign(std::string(key), value);
    return value;
  }
  if (code == SQLITE_DONE) {
    readsFailing_ = false;
    if (const auto gone = seen_.find(key); gone != seen_.end()) seen_.erase(gone);
    return std::nullopt;
  }
  if (!readsFailing_ && warn_) {
    warn_("Could not read settings from \"" + path_ + "\" (" + Brief(sqlite3_errmsg(db_.get())) +
          "); the game goes on with the values it read before.");
  }
  readsFailing_ = true;
  const auto known = seen_.find(key);
  if (known == seen_.end()) return std::nullopt;
  return known->second;
}

void SqliteSettingsStore::Write(std::string_view key, SettingsValue value) {
  seen_.insert_or_assign(std::string(key), value);
  unsaved_.insert_or_assign(std::string(key), std::move(value));
  SaveUnsaved();
}

int SqliteSettingsStore::Upsert(const std::string& key, const SettingsValue& value) {
  sqlite3_stmt* statement = upsert_.get();
  ResetOnExit reset(statement);
  int code = BindKey(statement, key);
  if (code == SQLITE_OK) {
    code = std::visit(
        [statement](const auto& stored) {
          using T = std::decay_t<decltype(stored)>;
          if constexpr (std::is_same_v<T, std::int64_t>) {
            return sqlite3_bind_int64(statement, 2, stored);
          } else if constexpr (std::is_same_v<T, double>) {
            return sqlite3_bind_double(statement, 2, stored);
          } else if constexpr (std::is_same_v<T, std::string>) {
            return sqlite3_bind_text64(statement, 2, stored.c_str(), stored.size(), SQLITE_STATIC,
                                       SQLITE_UTF8);
          } else {
            return sqlite3_bind_null(statement, 2);
          }
        },
        value);
  }
  if (code == SQLITE_OK) code = sqlite3_step(statement);
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

bool SqliteSettingsStore::SaveUnsaved() {
  // One set is its own commit; sets that waited go in together, all or none.
  const bool together = unsaved_.size() > 1;
  int code = together ? Run(db_.get(), "BEGIN IMMEDIATE") : SQLITE_OK;
  for (auto it = unsaved_.begin(); code == SQLITE_OK && it != unsaved_.end(); ++it)
    code = Upsert(it->first, it->second);
  if (code == SQLITE_OK && together) code = Run(db_.get(), "COMMIT");
  if (code == SQLITE_OK) {
    unsaved_.clear();
    writesFailing_ = false;
    return true;
  }
  const std::string reason = Brief(sqlite3_errmsg(db_.get()));
  if (together && !sqlite3_get_autocommit(db_.get())) Run(db_.get(), "ROLLBACK");
  if (!writesFailing_ && warn_) {
    warn_("Could not save settings to \"" + path_ + "\" (" + reason +
          "); the game keeps them and tries again at the next change.");
  }
  writesFailing_ = true;
  return false;
}

}  // namespace sr
