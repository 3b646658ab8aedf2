/*
 * Kills a process in the middle of writing settings and checks that nothing it had finished is
 * lost. In each round a forked child sets values without end and sends each finished index down a
 * pipe; the parent counts the reports, kills the child, then checks the file and looks up each
 * reported value. This covers the death of the process, not a power cut, as the system keeps what
 * was already written to it.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/store/sqlite_settings_store.h"
#include "platform/testing/scratch_folder.h"

namespace sr {
namespace {


// The round is part of the key, as in "burst3-17", so rows from earlier rounds cannot satisfy a
// later check.
std::string Key(int round, int index) {
  return "burst" + std::to_string(round) + "-" + std::to_string(index);
}

// The child: sets one value after another and reports each finished set down the pipe.
[[noreturn]] void WriteBurst(const std::string& file, int round, int reportFd) {
  auto opened = SqliteSettingsStore::Open(file, nullptr);
  // _exit skips the exit handlers and buffered output copied from the test process.
  if (!opened.store) _exit(2);
  SettingsStore& store = *opened.store;
  for (int i = 0;; ++i) {
    // ExpectSet repeats this choice by i % 3; change both together.
    switch (i % 3) {
      case 0:
        store.SetInt(Key(round, i), i);
        break;
      case 1:
        store.SetFloat(Key(round, i), static_cast<float>(i) + 0.5f);
        break;
      default:
        store.SetString(Key(round, i), "value " + std::to_string(i));
        break;
    }
    store.SetInt("last", i);
    // Reported only after both sets have returned, so the parent never expects an unfinished one.
    if (write(reportFd, &i, sizeof i) != sizeof i) _exit(3);
  }
}

void ExpectSet(const SettingsStore& store, int round, int i) {
  const std::string key = Key(round, i);
  ASSERT_TRUE(store.HasKey(key)) << key;
  switch (i % 3) {
    case 0:
      EXPECT_EQ(store.GetInt(key), i) << key;
      break;
    case 1:
      EXPECT_EQ(store.GetFloat(key), static_cast<float>(i) + 0.5f) << key;
      break;
    default:
      EXPECT_EQ(store.GetString(key), "value " + std::to_string(i)) << key;
      break;
  }
}

// Returns "ok" for a sound file. Without the create flag a missing file fails to open, instead of
// passing as a new empty one.
std::string IntegrityCheck(const std::string& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return result;
}

// The game killed in the middle of saving keeps every set that had returned, in a sound file.
TEST(SqliteSettingsStoreDurability, KilledWriterLosesNoFinishedSet) {
  ScratchFolder folder;
  const std::string file = folder.File("settings.db");
  constexpr int kRounds = 20;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // No store is open in the parent here, as SQLite connections must not be carried across a
    // fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteBurst(file, round, fds[1]);
    }
    // While the parent held this end, its reads would never see end of file after the kill.
    close(fds[1]);

    // Kill after a different number of finished sets each round.
    const int killAfter = 1 + (round * 37) % 250;
    // Round 0 stops after 1 report, round 7 after 1 + 259 % 250 = 10.
    std::vector<int> finished;
    int index = 0;
    while (static_cast<int>(finished.size()) < killAfter &&
           read(fds[0], &index, sizeof index) == sizeof index) {
      finished.push_back(index);
    }
    kill(child, SIGKILL);
    // Sets reported between the decision and the kill count as finished too.
    while (read(fds[0], &index, sizeof index) == sizeof index) finished.push_back(index);
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer ended by itself with status " << status;
    ASSERT_GE(static_cast<int>(finished.size()), killAfter);

    EXPECT_EQ(IntegrityCheck(file), "ok");
    auto opened = SqliteSettingsStore::Open(file, nullptr);
    ASSERT_TRUE(opened.store) << opened.reason;
    for (int i : finished) ExpectSet(*opened.store, round, i);
    // May be higher, as the child can be killed between setting "last" and reporting it.
    EXPECT_GE(opened.store->GetInt("last"), finished.back());
  }
}

}  // namespace
}  // namespace sr
