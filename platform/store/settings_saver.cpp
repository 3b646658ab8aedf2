#include "platform/store/settings_saver.h"

#include <sqlite3.h>

#include <utility>

namespace sr {

using namespace sqlite_file;

SettingsSaver::SettingsSaver(std::string path, bool makeTable)
    : path_(std::move(path)), makeTable_(makeTable) {
  StartThread();
}

SettingsSaver::~SettingsSaver() {
  StopThread();
  update_.reset();  // before the connection they belong to
  insert_.reset();
  checkpointer_.reset();
}

bool SettingsSaver::Add(std::string_view key, SettingsValue value, std::string& reason) {
  {
    std::lock_guard lock(waitingMutex_);
    waiting_.insert_or_assign(std::string(key), Waiting{std::move(value), ++generation_});
  }
  std::unique_lock save(saveMutex_, std::try_to_lock);
  if (save.owns_lock()) {
    if (SaveWaiting(0) == SQLITE_OK) {
      AfterCommit();
      return true;
    }
    reason = error_;
  }
  // The thread sleeps until the frame gives up; once it is trying, it keeps its own pace.
  std::lock_guard lock(waitingMutex_);
  if (!std::exchange(retrying_, true)) wake_.notify_one();
  return false;
}

bool SettingsSaver::Idle() const {
  std::lock_guard lock(waitingMutex_);
  return waiting_.empty();
}

bool SettingsSaver::SaveLast(int waitMs, std::string& reason) {
  StopThread();
  std::lock_guard save(saveMutex_);
  if (Idle()) return true;
  if (SaveWaiting(waitMs) == SQLITE_OK) return true;
  reason = error_;
  return false;
}

SettingsSaver::WaitingSets SettingsSaver::Copy() const {
  std::lock_guard lock(waitingMutex_);
  return waiting_;
}

int SettingsSaver::Connect() {
  if (db_) return SQLITE_OK;
  int code = SQLITE_OK;
  Connection db = OpenConnection(path_, SQLITE_OPEN_READWRITE, code);
  if (code == SQLITE_OK) code = Run(db.get(), "PRAGMA synchronous=NORMAL");
  if (code != SQLITE_OK) {
    error_ = Reason(db.get(), code);
    return code;
  }
  db_ = std::move(db);
  TuneConnection();
  return SQLITE_OK;
}

int SettingsSaver::SaveWaiting(int waitMs) {
  const WaitingSets saving = Copy();
  if (saving.empty()) return SQLITE_OK;
  int code = Connect();
  if (code != SQLITE_OK) return code;
  sqlite3* db = db_.get();
  sqlite3_busy_timeout(db, waitMs);

  // One set is its own commit; sets that waited go in together, all or none.
  const bool together = saving.size() > 1 || makeTable_;
  if (together) code = Run(db, "BEGIN IMMEDIATE");
  if (code == SQLITE_OK && makeTable_) code = Run(db, kCreateTable);
  if (code == SQLITE_OK && !update_) update_ = Prepare(db, kUpdate, code);
  if (code == SQLITE_OK && !insert_) insert_ = Prepare(db, kInsert, code);
  for (auto it = saving.begin(); code == SQLITE_OK && it != saving.end(); ++it)
    code = Upsert(db, update_.get(), insert_.get(), it->first, it->second.value);
  if (code == SQLITE_OK && together) code = Run(db, "COMMIT");
  if (code != SQLITE_OK) {
    error_ = Reason(db, code);
    // A transaction left open would hold the file's write lock: every later save, ours or
    // another program's, would fail.
    if (!sqlite3_get_autocommit(db)) Run(db, "ROLLBACK");
    return code;
  }
  makeTable_ = false;
  std::lock_guard lock(waitingMutex_);
  for (const auto& [key, saved] : saving) {
    const auto it = waiting_.find(key);
    if (it != waiting_.end() && it->second.generation == saved.generation) waiting_.erase(it);
  }
  return SQLITE_OK;
}

}  // namespace sr
