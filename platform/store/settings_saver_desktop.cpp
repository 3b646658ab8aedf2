#include "platform/store/settings_saver.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <utility>

namespace sr {
namespace {

using namespace std::chrono_literals;

// A try on the thread waits this long for a lock; the frame never waits at all.
constexpr int kRetryWaitMs = 100;
// Pauses between tries while the file stays locked, doubling up to the longest.
constexpr auto kFirstPause = 100ms;
constexpr auto kLongestPause = 2000ms;
// Commits made on the frame between two moves of the log into the file.
constexpr int kCommitsPerCheckpoint = 200;

}  // namespace

void SettingsSaver::StartThread() {
  thread_ = std::thread([this] { KeepTrying(); });
}

void SettingsSaver::StopThread() {
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(waitingMutex_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void SettingsSaver::TuneConnection() {
  // A commit that moves the log into the file waits for the disk: that is the thread's job.
  sqlite_file::Run(db_.get(), "PRAGMA wal_autocheckpoint=0");
}

void SettingsSaver::AfterCommit() {
  if (++commitsSinceCheckpoint_ < kCommitsPerCheckpoint) return;
  commitsSinceCheckpoint_ = 0;
  {
    std::lock_guard lock(waitingMutex_);
    checkpointDue_ = true;
  }
  wake_.notify_one();
}

void SettingsSaver::Checkpoint() {
  int code = SQLITE_OK;
  if (!checkpointer_)
    checkpointer_ = sqlite_file::OpenConnection(path_, SQLITE_OPEN_READWRITE, code);
  if (code == SQLITE_OK) sqlite_file::Run(checkpointer_.get(), "PRAGMA wal_checkpoint(PASSIVE)");
}

void SettingsSaver::KeepTrying() {
  auto pause = kFirstPause;
  std::unique_lock lock(waitingMutex_);
  while (!stop_) {
    if (!retrying_ && !checkpointDue_) {
      wake_.wait(lock);
      continue;
    }
    const bool checkpoint = std::exchange(checkpointDue_, false);
    const bool retry = retrying_;
    lock.unlock();
    if (checkpoint) Checkpoint();
    bool saved = true;
    if (retry) {
      std::lock_guard save(saveMutex_);
      saved = SaveWaiting(kRetryWaitMs) == SQLITE_OK;
    }
    lock.lock();
    if (saved) {
      // Sets the frame could not save meanwhile asked for the thread again.
      if (waiting_.empty()) retrying_ = false;
      pause = kFirstPause;
      continue;
    }
    wake_.wait_for(lock, pause, [this] { return stop_; });
    pause = std::min<std::chrono::milliseconds>(pause * 2, kLongestPause);
  }
}

}  // namespace sr
