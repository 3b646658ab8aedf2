#pragma once

#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace sr::store_testing {

// Another program holding the settings file's lock: against writers only, as another copy of
// the game saving does, or against readers too, as a program in exclusive locking mode does.
class FileLock {
 public:
  enum class Against { kWriters, kEveryone };

  explicit FileLock(const std::string& file, Against against = Against::kWriters) {
    sqlite3_open(file.c_str(), &other_);
    const char* sql = against == Against::kWriters
                          ? "BEGIN IMMEDIATE"
                          : "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE";
    locked_ = sqlite3_exec(other_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~FileLock() { Release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  bool locked() const { return locked_; }
  // Runs SQL inside the lock, as the program holding it may.
  bool Exec(const std::string& sql) {
    return sqlite3_exec(other_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  void Commit() { Exec("COMMIT"); }
  void Release() {
    if (!other_) return;
    sqlite3_exec(other_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other_);
    other_ = nullptr;
  }

 private:
  sqlite3* other_ = nullptr;
  bool locked_ = false;
};

// Runs a query on its own connection and gives the first column of each row.
inline std::vector<std::string> Query(const std::string& file, const std::string& sql) {
  sqlite3* db = nullptr;
  std::vector<std::string> rows;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(db, 1000);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
      while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        rows.emplace_back(text ? text : "NULL");
      }
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return rows;
}

// The saver writes off the frame: true once `holds` does, false if it never does in
// `seconds` (long enough for any loaded machine; a pass never waits that long).
inline bool Eventually(const std::function<bool()>& holds, double seconds = 20) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!holds()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace sr::store_testing
