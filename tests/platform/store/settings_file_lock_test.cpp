#include <gtest/gtest.h>
#include <malloc.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/store/sqlite_settings_store.h"
#include "platform/testing/scratch_folder.h"
#include "tests/platform/store/store_test_support.h"

namespace sr {
namespace {

using store_testing::Eventually;
using store_testing::FileLock;
using store_testing::Query;

// A settings file of the game's, with the warnings of the store open on it.
class SettingsFile : public ::testing::Test {
 protected:
  std::unique_ptr<SqliteSettingsStore> Open(
      SqliteSettingsStore::OpenFailure expected = SqliteSettingsStore::OpenFailure::kNone) {
    auto opened = SqliteSettingsStore::Open(
        file_, [this](const std::string& text) { warnings_.push_back(text); });
    EXPECT_TRUE(opened.store) << opened.reason;
    EXPECT_EQ(opened.failure, expected) << opened.reason;
    return std::move(opened.store);
  }
  std::vector<std::string> Stored(const std::string& key) const {
    // "+key" scans: a seek would read a huge value in its way whole.
    return Query(file_, "SELECT value FROM kv WHERE +key = '" + key + "'");
  }

  ScratchFolder folder_{"settings-file"};
  const std::string file_ = folder_.File("settings.db");
  std::vector<std::string> warnings_;
};

// A second of dragging a slider while another program holds the lock: the other program lets
// go when the drag is over, or gives up after five seconds. Sets that each waited out the lock
// for a while would still be going when it gave up.
TEST_F(SettingsFile, SetsNeverWaitForAnotherProgramsLock) {
  auto store = Open();
  store->SetFloat("dragSpeed", 1);
  std::promise<void> locked;
  std::promise<void> dragged;
  bool heldToTheEnd = false;
  std::thread other([&] {
    FileLock lock(file_);
    EXPECT_TRUE(lock.locked());
    locked.set_value();
    heldToTheEnd = dragged.get_future().wait_for(std::chrono::seconds(5)) ==
                   std::future_status::ready;
  });
  locked.get_future().wait();
  constexpr int kFrames = 60;
  for (int frame = 0; frame < kFrames; ++frame) store->SetFloat("dragSpeed", 0.5f + frame / 64.0f);
  dragged.set_value();
  other.join();

  EXPECT_TRUE(heldToTheEnd) << "the sets waited for the lock";
  EXPECT_EQ(store->GetFloat("dragSpeed"), 1.421875f);
  EXPECT_EQ(warnings_.size(), 1u);
  EXPECT_TRUE(Eventually([&] { return Stored("dragSpeed") == std::vector<std::string>{"1.421875"}; }))
      << ::testing::PrintToString(Stored("dragSpeed"));
}

// Sets that waited are saved together; one the file refuses fails them all. Rolled back, the
// failed save leaves the file to others: another program can mend it, and the next save
// starts clean and takes everything.
TEST_F(SettingsFile, ASaveThatFailsPartWayLeavesTheFileToOthers) {
  auto store = Open();
  store->SetInt("levelCount", 1);
  {
    FileLock lock(file_);
    ASSERT_TRUE(lock.locked());
    // "hints" waits from the first, so "coins" is never saved alone, and it goes first.
    store->SetInt("hints", 2);
    store->SetInt("coins", 3);
    // The program holding the lock leaves behind a rule that refuses the second.
    ASSERT_TRUE(lock.Exec("CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN NEW.key = 'hints' "
                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    lock.Commit();
  }
  // The last try at closing meets the rule part-way through.
  EXPECT_NE(store->SaveBeforeExit(), "");

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  sqlite3_busy_timeout(other, 3000);
  EXPECT_EQ(sqlite3_exec(other, "DROP TRIGGER refuse", nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(other);
  sqlite3_close(other);

  store->SetInt("levelCount", 4);
  EXPECT_EQ(Stored("levelCount"), std::vector<std::string>{"4"});
  EXPECT_EQ(Stored("coins"), std::vector<std::string>{"3"});
  EXPECT_EQ(Stored("hints"), std::vector<std::string>{"2"});
}

// A program in exclusive locking mode keeps even readers out. The game reads the file as it
// lies on disk rather than lose the player's progress, and saves once the lock goes.
TEST_F(SettingsFile, LockedAgainstReadersAtStartIsReadAsItLiesAndSavedOnceTheLockGoes) {
  Open()->SetInt("levelCount", 5);
  FileLock lock(file_, FileLock::Against::kEveryone);
  ASSERT_TRUE(lock.locked());
  auto store = Open(SqliteSettingsStore::OpenFailure::kLocked);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("levelCount"), 5);
  store->SetInt("levelCount", 6);
  EXPECT_EQ(store->GetInt("levelCount"), 6);

  lock.Release();
  EXPECT_TRUE(Eventually([&] { return Stored("levelCount") == std::vector<std::string>{"6"}; }))
      << ::testing::PrintToString(Stored("levelCount"));
  store->SetInt("levelCount", 7);
  EXPECT_EQ(store->SaveBeforeExit(), "");
  EXPECT_EQ(Stored("levelCount"), std::vector<std::string>{"7"});
  EXPECT_EQ(Open()->GetInt("levelCount"), 7);
}

TEST_F(SettingsFile, ALockThatOutlastsTheGameIsSaidAtTheEnd) {
  auto store = Open();
  FileLock lock(file_);
  store->SetInt("levelCount", 9);
  const std::string lost = store->SaveBeforeExit();
  EXPECT_NE(lost.find(file_), std::string::npos) << lost;
  EXPECT_NE(lost.find("before closing"), std::string::npos) << lost;
  EXPECT_EQ(lost.find('\n'), std::string::npos) << lost;
  lock.Release();
  store.reset();
  ASSERT_EQ(warnings_.size(), 1u) << "what the end said is not said twice";
}

std::size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// The most this process has ever held in memory, in KiB.
long PeakResidentKiB() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Whatever another program keeps in the file under keys the game never asks for is never read.
TEST_F(SettingsFile, AHugeValueUnderAKeyTheGameNeverReadsCostsNothing) {
  Open()->SetInt("levelCount", 3);
  // Written by another process, so that writing it leaves no mark on this one's peak.
  const pid_t writer = fork();
  if (writer == 0) {
    sqlite3* other = nullptr;
    const bool written =
        sqlite3_open(file_.c_str(), &other) == SQLITE_OK &&
        sqlite3_exec(other, "INSERT INTO kv VALUES('junk', zeroblob(64000000))", nullptr, nullptr,
                     nullptr) == SQLITE_OK;
    sqlite3_close(other);
    _exit(written ? 0 : 1);
  }
  int status = -1;
  ASSERT_EQ(waitpid(writer, &status, 0), writer);
  ASSERT_EQ(status, 0);

  const std::size_t before = HeapInUse();
  const long peakBefore = PeakResidentKiB();
  auto store = Open();
  for (const char* key : {"levelCount", "Sound", "Haptic", "playerName"}) store->GetString(key);
  EXPECT_EQ(store->GetInt("levelCount"), 3);
  store->SetInt("levelCount", 4);
  EXPECT_EQ(Stored("levelCount"), std::vector<std::string>{"4"});
  const std::size_t grown = HeapInUse() - before;
  EXPECT_LT(grown, 8u << 20) << grown << " bytes more on the heap";
  // Not even for a moment: a lookup that seeks would read the value whole at every call.
  EXPECT_LT(PeakResidentKiB() - peakBefore, 32 << 10) << "KiB more at the peak";
}

}  // namespace
}  // namespace sr
