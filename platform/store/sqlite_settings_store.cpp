#include "platform/store/sqlite_settings_store.h"

#include <sqlite3.h>

#include <utility>

namespace sr {

using namespace sqlite_file;

namespace {

// At start-up the first reads may wait this long for another program to let go of the file;
// after that no read or write on the frame waits at all.
constexpr int kOpenWaitMs = 500;
// Closing waits longer: it is the last chance to save what waits.
constexpr int kLastSaveWaitMs = 2000;

bool Busy(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

SqliteSettingsStore::OpenFailure Classify(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT
             ? SqliteSettingsStore::OpenFailure::kDamaged
             : SqliteSettingsStore::OpenFailure::kUnwritable;
}

// Whether a connection's file is the game's and sound: empty when it is, else the failure.
struct Verdict {
  bool ours = false;
  bool hasTable = false;
  SqliteSettingsStore::OpenFailure failure = SqliteSettingsStore::OpenFailure::kNone;
  std::string reason;
  bool busy = false;  // another program locks the file against this connection's reads
};

Verdict Examine(sqlite3* db) {
  Verdict verdict;
  const Shape shape = CheckShape(db);
  if (shape.kind == Shape::Kind::kForeign) {
    verdict.failure = SqliteSettingsStore::OpenFailure::kDamaged;
    verdict.reason = shape.reason;
    return verdict;
  }
  int code = shape.kind == Shape::Kind::kUnreadable ? shape.code : SQLITE_OK;
  std::string check;
  if (code == SQLITE_OK) code = Run(db, "PRAGMA quick_check", &check);
  if (code != SQLITE_OK) {
    verdict.busy = Busy(code);
    verdict.failure = Classify(code);
    verdict.reason = shape.kind == Shape::Kind::kUnreadable ? shape.reason : Reason(db, code);
    return verdict;
  }
  if (check != "ok") {
    verdict.failure = SqliteSettingsStore::OpenFailure::kDamaged;
    verdict.reason = Brief(check);
    return verdict;
  }
  verdict.ours = true;
  verdict.hasTable = shape.kind == Shape::Kind::kOurs;
  return verdict;
}

SqliteSettingsStore::OpenFailure ListingFailure(int code) {
  return code == SQLITE_TOOBIG ? SqliteSettingsStore::OpenFailure::kDamaged : Classify(code);
}

std::string ListingReason(sqlite3* db, int code) {
  return code == SQLITE_TOOBIG ? "it holds more than " + std::to_string(kMostSettings) + " settings"
                               : Reason(db, code);
}

SqliteSettingsStore::OpenResult Failed(SqliteSettingsStore::OpenFailure failure,
                                       std::string reason) {
  return {nullptr, failure, std::move(reason)};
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

}  // namespace

SqliteSettingsStore::OpenResult SqliteSettingsStore::Open(const std::string& path, Warn warn) {
  int code = SQLITE_OK;
  Connection db = OpenConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, code);
  if (code != SQLITE_OK) return Failed(Classify(code), Reason(db.get(), code));
  if (sqlite3_db_readonly(db.get(), "main") == 1)
    return Failed(OpenFailure::kReadOnly, "the file is read-only");
  sqlite3_busy_timeout(db.get(), kOpenWaitMs);

  // A lock that keeps even readers out: read the file as it lies on disk, and let the saver
  // write once the lock goes.
  auto locked = [&path, &warn](const std::string& reason) -> OpenResult {
    int opened = SQLITE_OK;
    Connection snapshot =
        OpenConnection(ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, opened);
    if (opened != SQLITE_OK) return Failed(OpenFailure::kUnwritable, reason);
    const Verdict verdict = Examine(snapshot.get());
    if (!verdict.ours) return Failed(verdict.failure, verdict.reason);
    Listing listing;
    if (verdict.hasTable) {
      if (const int code = ListSettings(snapshot.get(), listing); code != SQLITE_OK)
        return Failed(ListingFailure(code), ListingReason(snapshot.get(), code));
    }
    auto saver = std::make_unique<SettingsSaver>(path, !verdict.hasTable);
    std::unique_ptr<SqliteSettingsStore> store(new SqliteSettingsStore(
        std::move(snapshot), std::move(listing), path, warn, std::move(saver)));
    store->writesFailing_ = true;  // the opener says the file is locked, once for all
    return OpenResult{std::move(store), OpenFailure::kLocked, reason};
  };

  const Verdict verdict = Examine(db.get());
  if (verdict.busy) return locked(verdict.reason);
  if (!verdict.ours) return Failed(verdict.failure, verdict.reason);
  Listing listing;
  if (!verdict.hasTable) {
    code = Run(db.get(), kCreateTable);
    if (Busy(code)) return locked(Reason(db.get(), code));
    if (code != SQLITE_OK) return Failed(Classify(code), Reason(db.get(), code));
  } else if (code = ListSettings(db.get(), listing); code != SQLITE_OK) {
    if (Busy(code)) return locked(Reason(db.get(), code));
    return Failed(ListingFailure(code), ListingReason(db.get(), code));
  }
  // Switching to WAL rewrites the header, so it waits until the file is known to be ours; a
  // file another program holds stays as it is until the next start.
  std::string mode;
  code = Run(db.get(), "PRAGMA journal_mode", &mode);
  if (code == SQLITE_OK && mode != "wal") code = Run(db.get(), "PRAGMA journal_mode=WAL");
  if (code != SQLITE_OK && !Busy(code)) return Failed(Classify(code), Reason(db.get(), code));
  sqlite3_busy_timeout(db.get(), 0);
  std::unique_ptr<SqliteSettingsStore> store(
      new SqliteSettingsStore(std::move(db), std::move(listing), path, std::move(warn),
                              std::make_unique<SettingsSaver>(path, false)));
  return OpenResult{std::move(store), OpenFailure::kNone, {}};
}

SqliteSettingsStore::OpenResult SqliteSettingsStore::OpenReadOnly(const std::string& path,
                                                                   Warn warn) {
  // Read-only first; a file left in WAL mode whose shared-memory file cannot be made is then
  // read as immutable, which is what a file nobody may write is.
  std::string reason = "the file cannot be read";
  for (const auto& [name, flags] :
       {std::pair{path, SQLITE_OPEN_READONLY},
        std::pair{ImmutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI}}) {
    int code = SQLITE_OK;
    Connection db = OpenConnection(name, flags, code);
    if (code != SQLITE_OK) {
      reason = Reason(db.get(), code);
      continue;
    }
    sqlite3_busy_timeout(db.get(), kOpenWaitMs);
    const Verdict verdict = Examine(db.get());
    if (verdict.failure == OpenFailure::kDamaged) return Failed(verdict.failure, verdict.reason);
    if (!verdict.ours) {
      reason = verdict.reason;
      continue;
    }
    Listing listing;
    if (verdict.hasTable) code = ListSettings(db.get(), listing);
    if (code == SQLITE_TOOBIG) return Failed(ListingFailure(code), ListingReason(db.get(), code));
    if (code != SQLITE_OK) {
      reason = ListingReason(db.get(), code);
      continue;
    }
    sqlite3_busy_timeout(db.get(), 0);
    std::unique_ptr<SqliteSettingsStore> store(
        new SqliteSettingsStore(std::move(db), std::move(listing), path, std::move(warn), nullptr));
    return OpenResult{std::move(store), OpenFailure::kNone, {}};
  }
  return Failed(OpenFailure::kUnwritable, reason);
}

SqliteSettingsStore::SqliteSettingsStore(Connection db, Listing listing, std::string path,
                                         Warn warn, std::unique_ptr<SettingsSaver> saver)
    : db_(std::move(db)), path_(std::move(path)), warn_(std::move(warn)), saver_(std::move(saver)) {
  for (auto& [key, value] : listing) {
    known_.emplace_hint(known_.end(), key,
                        value ? Known{std::move(*value), true} : Known{std::string(), false});
  }
}

SqliteSettingsStore::~SqliteSettingsStore() {
  if (const std::string lost = SaveBeforeExit(); !lost.empty() && warn_) warn_(lost);
}

std::string SqliteSettingsStore::SaveBeforeExit() {
  // What the last call said is lost stays said: nothing set since needs a second wait.
  if (std::exchange(savedBeforeExit_, true)) return {};
  std::string reason;
  if (!saver_ || saver_->SaveLast(kLastSaveWaitMs, reason)) return {};
  return "Could not save the last settings to \"" + path_ + "\" before closing (" + reason +
         "): the changes since the first failed save are lost.";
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
  const auto found = known_.find(key);
  if (found == known_.end()) return std::nullopt;
  Known& known = found->second;
  if (known.textRead || !withText) return known.value;

  int code = SQLITE_OK;
  if (!selectValue_) selectValue_ = Prepare(db_.get(), kSelectValue, code);
  sqlite3_stmt* statement = selectValue_.get();
  if (statement) {
    ResetOnExit reset(statement);
    code = BindKey(statement, key);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
      readsFailing_ = false;
      known.value = ColumnValue(statement, 0, true);
      known.textRead = true;
      return known.value;
    }
  }
  // A text is read from the file when first asked for; one that cannot be is not absence.
  if (!readsFailing_ && warn_) {
    warn_("Could not read settings from \"" + path_ + "\" (" + Reason(db_.get(), code) +
          "); the game goes on without the text under \"" + std::string(key) + "\".");
  }
  readsFailing_ = true;
  return known.value;
}

void SqliteSettingsStore::Write(std::string_view key, SettingsValue value) {
  known_.insert_or_assign(std::string(key), Known{value, true});
  savedBeforeExit_ = false;
  if (!saver_) return;
  // Once all that waited is saved, a new failure is news again.
  if (setsWaited_ && saver_->Idle()) writesFailing_ = setsWaited_ = false;
  std::string reason;
  if (saver_->Add(key, std::move(value), reason)) {
    writesFailing_ = false;
    return;
  }
  setsWaited_ = true;
  // No reason: the saver's thread was saving just then, and takes this set next.
  if (reason.empty() || writesFailing_) return;
  writesFailing_ = true;
  if (warn_) {
    warn_("Could not save settings to \"" + path_ + "\" (" + reason +
          "); the game keeps them and tries again until it closes.");
  }
}

}  // namespace sr
