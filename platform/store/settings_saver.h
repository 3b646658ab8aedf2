#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/store/settings_value.h"
#include "platform/store/sqlite_file.h"

namespace sr {

// The sets the settings file has not taken yet, and the one way to save them: over a
// connection of its own, everything that waits in one commit, rolled back whole when any part
// fails. A save made for a set never waits for a lock, so no frame stalls on another program;
// what finds the file locked waits here, and a thread of the saver's own keeps trying, with
// longer and longer pauses, until it is saved. Closing the game gives it a last, longer chance.
class SettingsSaver {
 public:
  // `makeTable`: the file was locked before the game could make its table, so the first save
  // makes it.
  SettingsSaver(std::string path, bool makeTable);
  // Stops the thread; what still waits is lost (SaveLast has said so).
  ~SettingsSaver();
  SettingsSaver(const SettingsSaver&) = delete;
  SettingsSaver& operator=(const SettingsSaver&) = delete;

  // Puts a set with what waits and tries to save it all without waiting for a lock. True when
  // it is in the file on return; otherwise `reason` holds SQLite's words when this try failed
  // (and stays empty when the thread was saving just then: it takes this set next).
  bool Add(std::string_view key, SettingsValue value, std::string& reason);
  // Nothing waits: every set so far is in the file.
  bool Idle() const;
  // Stops the thread and tries once more, waiting up to `waitMs` for another program's lock.
  // True when nothing is left waiting; otherwise `reason` holds SQLite's words.
  bool SaveLast(int waitMs, std::string& reason);

 private:
  struct Waiting {
    SettingsValue value;
    std::uint64_t generation;  // which set of the key it is, so a newer one is never dropped
  };
  using WaitingSets = std::map<std::string, Waiting, std::less<>>;

  // With saveMutex_ held: saves a copy of what waits, waiting up to `waitMs` for a lock, and
  // drops what it saved. SQLITE_OK or the failure, with error_ saying it in SQLite's words.
  int SaveWaiting(int waitMs);
  int Connect();
  // Sets waiting_ under its mutex.
  WaitingSets Copy() const;

  // The thread: sleeps until something waits, then tries until it is saved.
  void StartThread();
  void StopThread();
  void KeepTrying();
  // Settings of the saver's connection that depend on whether it has a thread.
  void TuneConnection();
  // With saveMutex_ held, after a commit made on the frame: now and then has the thread move
  // the log's pages into the file, which waits for the disk.
  void AfterCommit();
  void Checkpoint();

  const std::string path_;
  bool makeTable_;
  sqlite_file::Connection db_;  // opened by the first save
  sqlite_file::Statement update_;
  sqlite_file::Statement insert_;
  std::string error_;
  // The thread's own connection for moving the log into the file, which goes on beside saves.
  sqlite_file::Connection checkpointer_;

  std::mutex saveMutex_;  // one save at a time on db_; the frame only ever tries to take it
  mutable std::mutex waitingMutex_;
  std::condition_variable wake_;
  WaitingSets waiting_;
  std::uint64_t generation_ = 0;
  bool stop_ = false;
  bool retrying_ = false;       // the frame could not save what waits: the thread's turn
  bool checkpointDue_ = false;  // under waitingMutex_, as are the two above
  int commitsSinceCheckpoint_ = 0;  // under saveMutex_
  std::thread thread_;
};

}  // namespace sr
