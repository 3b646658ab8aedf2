#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "platform/testing/scratch_folder.h"
#include "tests/app/game_process.h"

namespace sr {
namespace {

using game_process::CountLines;
using game_process::Outcome;
using game_process::ReadFile;
using game_process::Stackrun;

// Another program holds the settings file's lock through the whole run: the level the run
// stores never reaches the file, and the game says so and fails rather than end as if saved.
TEST(SettingsFileRun, StillLockedAtTheEndFailsTheRun) {
  const ScratchFolder scratch("settings-run");
  const std::string data = "--data-dir " + (scratch.path() / "data").string();
  ASSERT_EQ(Stackrun("--headless --frames 2 --level 5 " + data).status, 0);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((scratch.path() / "data" / "settings.db").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  const Outcome run = Stackrun("--headless --frames 5 --level 9 " + data);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_EQ(CountLines(run.out), 2) << "the failed save, then the loss at the end:\n" << run.out;
  EXPECT_NE(run.out.find("tries again"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("before closing"), std::string::npos) << run.out;

  const std::string trace = (scratch.path() / "t.jsonl").string();
  EXPECT_EQ(Stackrun("--headless --frames 2 --trace " + trace + " " + data).status, 0);
  EXPECT_NE(ReadFile(trace).find(R"("event":"scene_load","index":5)"), std::string::npos)
      << "the file kept the level it had";
}

}  // namespace
}  // namespace sr
