/*
 * Opens settings stores over folders in every sort of trouble and checks what the player keeps and
 * is told. The fixture gives a test a scratch folder and gathers the store's warnings; a test
 * prepares the folder, opens the store through the fixture or directly, and then looks at values,
 * warnings and the files left behind. Persistence is checked by closing one store and opening
 * another on the same folder, so the scopes that end a store's life matter. Cases that could block
 * for ever run in a child process with a time limit.
 */
#include "platform/store/settings_store_factory.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/memory_settings_store.h"
#include "platform/store/sqlite_settings_store.h"
#include "platform/testing/scratch_folder.h"
#include "tests/platform/store/store_test_support.h"

namespace sr {
namespace {

namespace fs = std::filesystem;

// A file that is missing or cannot be opened reads as an empty string, not as a failure, so a
// comparison with the result does not prove that the file exists.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The stream is a temporary, so the bytes are flushed and the
// file closed before the function returns.
void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// sqlite3_open creates a missing file, so the cases that start with CREATE TABLE need no file
// beforehand. A failed ASSERT leaves this function alone; the calling test goes on.
void Exec(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
      << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// The callback given to the store writes into the fixture, so a store must not outlive it; the
// stores here are locals of the test body. Warnings pile up over several opens until a test clears
// them.
class SettingsStoreFactory : public ::testing::Test {
 protected:
  std::unique_ptr<SettingsStore> Open(const fs::path& folder) {
    return OpenSettingsStore(folder.string(),
                             [this](const std::string& text) { warnings_.push_back(text); });
  }

  ScratchFolder temp_;
  std::vector<std::string> warnings_;
};

TEST_F(SettingsStoreFactory, MakesTheFolderAndKeepsSettingsAcrossRuns) {
  const fs::path folder = temp_.path() / "prefs" / "StackRun";
  {
    auto store = Open(folder);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->HasKey("levelCount"));
    store->SetInt("levelCount", 12);
    store->SetFloat("dragSpeed", 0.5f);
    store->SetString("playerName", "Ada");
  }
  EXPECT_TRUE(fs::is_regular_file(folder / "settings.db"));
  // The first store was destroyed at the end of the block above, so these values can come only
  // from the disk.
  auto store = Open(folder);
  EXPECT_EQ(store->GetInt("levelCount"), 12);
  EXPECT_EQ(store->GetFloat("dragSpeed"), 0.5f);
  EXPECT_EQ(store->GetString("playerName"), "Ada");
  // The in-memory fallback is a MemorySettingsStore, so a failed cast shows that a file lies
  // behind this store.
  EXPECT_EQ(dynamic_cast<MemorySettingsStore*>(store.get()), nullptr);
  EXPECT_TRUE(warnings_.empty());
}

// ---- damaged files ----

struct Damage {
  std::string name;
  // Gets a path where nothing exists yet and must leave the unwelcome file there, closed.
  std::function<void(const fs::path& file)> make;
};

void PrintTo(const Damage& d, std::ostream* os) {
  *os << d.name;
}

// A real settings file with enough rows to span many pages.
void MakeFullStore(const fs::path& file) {
  // The store is a local and closes on return, before the callers read or edit the file's bytes.
  auto opened = SqliteSettingsStore::Open(file.string(), nullptr);
  ASSERT_TRUE(opened.store) << opened.reason;
  // 400 values of 200 bytes make 80,000 bytes, about twenty pages of 4096, which leaves room for
  // the page damage below.
  for (int i = 0; i < 400; ++i) {
    opened.store->SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
  }
}

// The kinds run from files that are no database, through a real one with spoilt bytes, to sound
// databases whose schema is not exactly the store's own. The empty file belongs here because
// SQLite by itself would take it for a new database. The list is built when the tests are
// registered, so the entries hold functions and the files are made later, in the test body.
std::vector<Damage> Damages() {
  return {
      {"Text", [](const fs::path& f) { WriteFile(f, "levelCount=3\nSound=1\n"); }},
      {"RandomBytes",
       [](const fs::path& f) {
         std::string bytes(8192, '\0');
         // A fixed pattern, the same on every run, cut to one byte: 7, 138, then 269 - 256 = 13,
         // and so on.
         for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + 7);
         WriteFile(f, bytes);
       }},
      {"OverwrittenHeader",
       [](const fs::path& f) {
         MakeFullStore(f);
         std::string bytes = ReadFile(f);
         // The SQLite header begins with a 16-byte magic string. The replacement is also 16
         // characters long, so the file keeps its length and the pages after it stay intact.
         bytes.replace(0, 16, "NotSQLite at all");
         WriteFile(f, bytes);
       }},
      {"TrashedPages",
       [](const fs::path& f) {
         MakeFullStore(f);
         std::string bytes = ReadFile(f);
         ASSERT_GT(bytes.size(), 6u * 4096);
         // Spoils bytes 8192 to 24575, which are the third to sixth pages at 4096 bytes each. The
         // header stays valid, so the damage shows only to a reader that goes further into the
         // file.
         for (std::size_t i = 2 * 4096; i < 6 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
         WriteFile(f, bytes);
       }},
      {"ForeignKvTable", [](const fs::path& f) { Exec(f, "CREATE TABLE kv(a INTEGER, b TEXT)"); }},
      {"KvTableWithAnotherColumn",
       [](const fs::path& f) {
         // An insert naming just key and value would be refused, as owner may not be null and has
         // no default.
         Exec(f, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value ANY, owner TEXT NOT NULL) "
                 "STRICT, WITHOUT ROWID");
       }},
      {"KvTableNotStrict",
       [](const fs::path& f) {
         // Without STRICT, a column declared ANY gets numeric affinity, so the text "007" would
         // come back as the number 7.
         Exec(f, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value ANY) WITHOUT ROWID");
       }},
      {"TriggerOnKv",
       [](const fs::path& f) {
         MakeFullStore(f);
         // RAISE(IGNORE) drops the update without an error, so a changed setting would be lost
         // while the save seemed to succeed.
         Exec(f, "CREATE TRIGGER keep BEFORE UPDATE ON kv BEGIN SELECT RAISE(IGNORE); END");
       }},
      {"IndexOnKv",
       [](const fs::path& f) {
         MakeFullStore(f);
         // The rows are whole here; the schema alone differs from what the store makes.
         Exec(f, "CREATE INDEX by_value ON kv(value)");
       }},
      {"OnlyAnotherTable", [](const fs::path& f) { Exec(f, "CREATE TABLE scores(name, points)"); }},
      {"OursBesideAnotherTable",
       [](const fs::path& f) {
         MakeFullStore(f);
         Exec(f, "CREATE TABLE scores(name, points)");
       }},
      {"Empty", [](const fs::path& f) { WriteFile(f, ""); }},
  };
}

class SettingsStoreDamagedFile : public SettingsStoreFactory,
                                 public ::testing::WithParamInterface<Damage> {};

TEST_P(SettingsStoreDamagedFile, IsMovedAsideWithOneWarningAndDefaultsFollow) {
  const fs::path file = temp_.path() / "settings.db";
  GetParam().make(file);
  // Read before the store opens, because opening moves the file away.
  const std::string damagedBytes = ReadFile(file);

  {
    auto store = Open(temp_.path());
    ASSERT_TRUE(store);
    // An ASSERT, because the next line indexes the first warning.
    ASSERT_EQ(warnings_.size(), 1u);
    const std::string& warning = warnings_[0];
    EXPECT_NE(warning.find("damaged"), std::string::npos) << warning;
    EXPECT_NE(warning.find("settings.db.damaged-1"), std::string::npos) << warning;
    EXPECT_NE(warning.find("default settings"), std::string::npos) << warning;
    EXPECT_EQ(warning.find('\n'), std::string::npos) << warning;
    // Compared as a flag: the bytes themselves would flood the log.
    EXPECT_TRUE(ReadFile(temp_.path() / "settings.db.damaged-1") == damagedBytes)
        << "the damaged file was changed on its way aside";
    EXPECT_EQ(dynamic_cast<MemorySettingsStore*>(store.get()), nullptr);
    // MakeFullStore writes key1, so its absence shows that nothing was carried over from the
    // damaged file.
    EXPECT_FALSE(store->HasKey("key1"));
    EXPECT_EQ(store->GetInt("levelCount"), 0);
    store->SetInt("levelCount", 2);
  }
  // The fresh file is a sound store of its own.
  warnings_.clear();
  // The store of the block above is closed by now, so the 2 must have reached the fresh file, and
  // opening that file must not warn again.
  auto store = Open(temp_.path());
  EXPECT_EQ(store->GetInt("levelCount"), 2);
  // The message is evaluated only when the check fails, so warnings_[0] is not touched while the
  // list is empty.
  EXPECT_TRUE(warnings_.empty()) << warnings_[0];
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, SettingsStoreDamagedFile, ::testing::ValuesIn(Damages()),
                         [](const auto& info) { return info.param.name; });

TEST_F(SettingsStoreFactory, DamagedFileTakesTheFirstFreeAsideName) {
  const fs::path file = temp_.path() / "settings.db";
  // With the first aside name taken, the store must go on to the second and leave the earlier file
  // as it was.
  WriteFile(temp_.path() / "settings.db.damaged-1", "an earlier one");
  WriteFile(file, "broken once more");
  WriteFile(temp_.path() / "settings.db-wal", "a log that belongs to the broken file");
  auto store = Open(temp_.path());
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("settings.db.damaged-2"), std::string::npos) << warnings_[0];
  EXPECT_EQ(ReadFile(temp_.path() / "settings.db.damaged-1"), "an earlier one");
  EXPECT_EQ(ReadFile(temp_.path() / "settings.db.damaged-2"), "broken once more");
  // The broken file's log must never be replayed into the fresh one.
  EXPECT_NE(ReadFile(temp_.path() / "settings.db-wal"), "a log that belongs to the broken file");
  store->SetInt("Haptic", 0);
  EXPECT_EQ(store->GetInt("Haptic"), 0);
  EXPECT_TRUE(store->HasKey("Haptic"));
}

// ---- nowhere to write ----

struct Unwritable {
  std::string name;
  // Prepares the temporary folder and names the settings folder to open.
  std::function<fs::path(const fs::path& temp)> make;
};

void PrintTo(const Unwritable& u, std::ostream* os) {
  *os << u.name;
}

// Each case puts something of the wrong type in the way instead of taking permissions away, so it
// also holds for root, whom permissions do not stop.
std::vector<Unwritable> Unwritables() {
  return {
      {"FolderIsAFile",
       [](const fs::path& temp) {
         WriteFile(temp / "prefs", "a file where the folder should be");
         return temp / "prefs";
       }},
      {"ParentIsAFile",
       [](const fs::path& temp) {
         WriteFile(temp / "prefs", "a file where a parent folder should be");
         return temp / "prefs" / "StackRun";
       }},
      {"SettingsFileIsAFolder",
       [](const fs::path& temp) {
         fs::create_directories(temp / "settings.db");
         return temp;
       }},
  };
}

class SettingsStoreUnwritable : public SettingsStoreFactory,
                                public ::testing::WithParamInterface<Unwritable> {};

TEST_P(SettingsStoreUnwritable, WarnsOnceAndKeepsSettingsInMemory) {
  auto store = Open(GetParam().make(temp_.path()));
  ASSERT_TRUE(store);
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("until the game closes"), std::string::npos) << warnings_[0];
  // Here the cast must succeed: the store is the in-memory one, and the sets below work without a
  // further warning.
  EXPECT_NE(dynamic_cast<MemorySettingsStore*>(store.get()), nullptr);
  store->SetInt("levelCount", 3);
  EXPECT_EQ(store->GetInt("levelCount"), 3);
  EXPECT_EQ(warnings_.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SettingsStoreUnwritable, ::testing::ValuesIn(Unwritables()),
                         [](const auto& info) { return info.param.name; });

// ---- a file that may only be read ----

// Makes the settings folder readable but not writable for the rest of the scope; as root,
// whom permissions do not stop, by acting as the unprivileged user meanwhile.
class ReadOnlyScope {
 public:
  // `fileWritable`: only the folder is read-only; the file itself may still be written.
  explicit ReadOnlyScope(const fs::path& folder, bool fileWritable = false) : folder_(folder) {
    if (geteuid() == 0) {
      // Done while still root. The folder stays root's with mode 755, so the unprivileged user can
      // enter and read it but not create files in it.
      fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
      if (fileWritable) fs::permissions(folder / "settings.db", fs::perms::all);
      // Only the effective user changes; the real one stays root, which is what lets the
      // destructor switch back.
      asRoot_ = seteuid(kNobody) == 0;
    } else {
      if (!fileWritable) fs::permissions(folder / "settings.db", fs::perms::owner_read);
      // The execute bit stays, since without it the files inside could not be reached at all.
      fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    }
  }
  ~ReadOnlyScope() {
    if (asRoot_) {
      // Going on as the unprivileged user would make later tests fail for reasons of their own, so
      // the whole run stops.
      if (seteuid(0) != 0) std::abort();
    } else {
      fs::permissions(folder_, fs::perms::owner_all);
      // settings.db must exist by now: fs::permissions throws on a missing path, and an exception
      // leaving a destructor ends the process.
      fs::permissions(folder_ / "settings.db", fs::perms::owner_read | fs::perms::owner_write);
    }
  }
  ReadOnlyScope(const ReadOnlyScope&) = delete;
  ReadOnlyScope& operator=(const ReadOnlyScope&) = delete;

 private:
  static constexpr uid_t kNobody = 65534;
  fs::path folder_;
  // True only once the switch of user has worked; it tells the destructor which of the two changes
  // to undo.
  bool asRoot_ = false;
};

TEST_F(SettingsStoreFactory, ReadOnlyFileIsReadAndChangesLastTheRun) {
  {
    auto store = Open(temp_.path());
    store->SetInt("levelCount", 7);
    store->SetString("playerName", "Ada");
  }
  {
    // Declared before the store, so the store is destroyed first and closes while the folder is
    // still read-only. The block above has already made the file that this scope needs.
    ReadOnlyScope readOnly(temp_.path());
    auto store = Open(temp_.path());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("levelCount"), 7);
    EXPECT_EQ(store->GetString("playerName"), "Ada");
    store->SetInt("levelCount", 8);
    EXPECT_EQ(store->GetInt("levelCount"), 8);
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_NE(warnings_[0].find("read-only"), std::string::npos) << warnings_[0];
    EXPECT_NE(warnings_[0].find("until the game closes"), std::string::npos) << warnings_[0];
  }
  // The 8 set above lived in memory alone, so a new store finds the 7 from the first block.
  EXPECT_EQ(Open(temp_.path())->GetInt("levelCount"), 7) << "the file itself was not changed";
}

// A data folder of mode 555 holding a settings file its owner may still write: SQLite cannot
// make its log beside the file, so the game reads it as it lies.
TEST_F(SettingsStoreFactory, ReadOnlyFolderWithAWritableFileIsRead) {
  {
    auto store = Open(temp_.path());
    store->SetInt("levelCount", 7);
  }
  {
    // Only the folder is closed to writing here; the file itself accepts writes, so a check of the
    // file's own permissions would not reveal the trouble.
    ReadOnlyScope readOnly(temp_.path(), true);
    auto store = Open(temp_.path());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("levelCount"), 7);
    store->SetInt("levelCount", 8);
    EXPECT_EQ(store->GetInt("levelCount"), 8);
    EXPECT_EQ(store->SaveBeforeExit(), "") << "the warning said changes last the run";
    ASSERT_EQ(warnings_.size(), 1u) << ::testing::PrintToString(warnings_);
    EXPECT_NE(warnings_[0].find("can only be read"), std::string::npos) << warnings_[0];
    EXPECT_NE(warnings_[0].find("until the game closes"), std::string::npos) << warnings_[0];
  }
  EXPECT_EQ(Open(temp_.path())->GetInt("levelCount"), 7);
}

// ---- another program's lock ----

TEST_F(SettingsStoreFactory, AFileLockedAgainstReadersAtStartIsReadAndSavedOnceTheLockGoes) {
  // The temporary store is closed at the end of this statement, before the lock is taken.
  Open(temp_.path())->SetInt("levelCount", 5);
  const std::string file = (temp_.path() / "settings.db").string();
  store_testing::FileLock lock(file, store_testing::FileLock::Against::kEveryone);
  ASSERT_TRUE(lock.locked());
  auto store = Open(temp_.path());
  ASSERT_EQ(warnings_.size(), 1u) << ::testing::PrintToString(warnings_);
  EXPECT_NE(warnings_[0].find("locked by another program"), std::string::npos) << warnings_[0];
  EXPECT_NE(warnings_[0].find("saves to it once the lock goes"), std::string::npos) << warnings_[0];
  EXPECT_EQ(store->GetInt("levelCount"), 5);
  store->SetInt("levelCount", 6);

  // Nothing calls the store between the release and the check, so it has to notice by itself that
  // the lock is gone and save the 6.
  lock.Release();
  EXPECT_TRUE(store_testing::Eventually([&] {
    return store_testing::Query(file, "SELECT value FROM kv WHERE key = 'levelCount'") ==
           std::vector<std::string>{"6"};
  }));
  EXPECT_EQ(store->SaveBeforeExit(), "");
  EXPECT_EQ(warnings_.size(), 1u) << ::testing::PrintToString(warnings_);
}

// ---- what lies beside the file ----

// Runs `check` in a child process given `seconds` at the most, so that a start-up that hangs
// fails the test instead of stopping the suite.
::testing::AssertionResult InAChildWithin(unsigned seconds, const std::function<std::string()>& check) {
  // The child works on a copy of this process's memory, so a failed expectation in it would not
  // reach the parent. That is why the check returns its problem as text, empty for none, and the
  // parent learns the outcome from the exit status.
  const pid_t child = fork();
  if (child == 0) {
    // The default action of SIGALRM ends the process, so a hang reaches the parent as death by a
    // signal.
    alarm(seconds);
    const std::string problem = check();
    if (!problem.empty()) std::fprintf(stderr, "%s\n", problem.c_str());
    // Ends the child here, before it can return into the rest of the suite, and without running
    // the exit handlers it inherited from the parent.
    _exit(problem.empty() ? 0 : 1);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return ::testing::AssertionFailure() << "no child";
  if (WIFSIGNALED(status))
    return ::testing::AssertionFailure() << "hung or crashed (signal " << WTERMSIG(status) << ")";
  if (WEXITSTATUS(status) != 0) return ::testing::AssertionFailure() << "failed, as said above";
  return ::testing::AssertionSuccess();
}

struct Strange {
  std::string name;
  std::string suffix;  // beside "settings.db"
  std::function<void(const fs::path&)> make;
};

void PrintTo(const Strange& s, std::ostream* os) {
  *os << s.name;
}

class SettingsStoreStrangeCompanion : public SettingsStoreFactory,
                                      public ::testing::WithParamInterface<Strange> {};

// SQLite blocks for ever opening a FIFO, and fails every write on a folder, where it keeps a
// journal, a log or the log's index.
TEST_P(SettingsStoreStrangeCompanion, IsSetAsideWithOneWarningAndSettingsStillSave) {
  Open(temp_.path())->SetInt("levelCount", 4);
  const fs::path companion = temp_.path() / ("settings.db" + GetParam().suffix);
  GetParam().make(companion);
  // symlink_status does not follow links, so the link to a device counts as a link and can be
  // compared with what is set aside later.
  const fs::file_type type = fs::symlink_status(companion).type();
  EXPECT_TRUE(InAChildWithin(20, [this]() -> std::string {
    // Kept local to the child; warnings added to the fixture's list there would never be seen by
    // the parent.
    std::vector<std::string> said;
    auto store = OpenSettingsStore(temp_.path().string(),
                                   [&said](const std::string& text) { said.push_back(text); });
    if (store->GetInt("levelCount") != 4) return "the earlier settings were not read";
    store->SetInt("levelCount", 5);
    if (const std::string lost = store->SaveBeforeExit(); !lost.empty()) return lost;
    if (said.size() != 1 || said[0].find(".aside-1") == std::string::npos)
      return "not one warning naming where it went: " + ::testing::PrintToString(said);
    // Closes the first store, so that the next one reads what was saved in the file.
    store.reset();
    if (OpenSettingsStore(temp_.path().string(), nullptr)->GetInt("levelCount") != 5)
      return "the set did not reach the file";
    return {};
  }));
  // The type is unchanged, which shows that the odd entry was moved under the new name and not
  // replaced by a copy of its contents.
  EXPECT_EQ(fs::symlink_status(companion.string() + ".aside-1").type(), type);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SettingsStoreStrangeCompanion,
    ::testing::Values(
        Strange{"JournalFifo", "-journal", [](const fs::path& p) { mkfifo(p.c_str(), 0600); }},
        Strange{"LogFifo", "-wal", [](const fs::path& p) { mkfifo(p.c_str(), 0600); }},
        Strange{"IndexFolder", "-shm", [](const fs::path& p) { fs::create_directory(p); }},
        Strange{"LogLinkToADevice", "-wal",
                [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }}),
    [](const auto& info) { return info.param.name; });

TEST_F(SettingsStoreFactory, ASettingsFileThatIsAFifoIsRefusedWithoutHanging) {
  // The mode lets the owner read and write, so permissions are not what makes the store refuse it.
  mkfifo((temp_.path() / "settings.db").c_str(), 0600);
  EXPECT_TRUE(InAChildWithin(20, [this]() -> std::string {
    std::vector<std::string> said;
    auto store = OpenSettingsStore(temp_.path().string(),
                                   [&said](const std::string& text) { said.push_back(text); });
    store->SetInt("levelCount", 2);
    if (store->GetInt("levelCount") != 2) return "the set did not last the run";
    if (said.size() != 1 || said[0].find("is a FIFO, not a file") == std::string::npos ||
        said[0].find("until the game closes") == std::string::npos)
      return "not one warning saying so: " + ::testing::PrintToString(said);
    return {};
  }));
}

// ---- the per-user folder ----

// Points SDL's idea of home at a temporary folder and restores the environment afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied, because setenv may change or free what getenv points to. A variable that was set but
    // empty is stored as an empty string and so stays distinct from an unset one.
    if (const char* old = std::getenv(name)) old_ = old;
    // A null value removes the variable, while an empty string sets it to empty; the tests below
    // use both.
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // The pointer is kept, not the text, so the name must outlive the object; the callers pass
  // literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST_F(SettingsStoreFactory, DefaultFolderIsTheGamesPreferencesFolder) {
  ScopedEnv home("HOME", temp_.path().c_str());
  // setenv copies the value, so the temporary path may go at the end of this statement.
  ScopedEnv data("XDG_DATA_HOME", (temp_.path() / "data").c_str());
  const std::string folder = DefaultSettingsFolder();
  // The empty last part stands for a closing slash. Paths are compared part by part, so a folder
  // without that slash would not match.
  EXPECT_EQ(fs::path(folder), temp_.path() / "data" / "StackRun" / "StackRun" / "");
  // Nothing in the test made this folder, so the call itself must have created it.
  EXPECT_TRUE(fs::is_directory(folder));
}

TEST_F(SettingsStoreFactory, DefaultFolderTakesAnEmptyDataHomeAsUnset) {
  ScopedEnv home("HOME", temp_.path().c_str());
  ScopedEnv data("XDG_DATA_HOME", "");
  // With an empty data home the folder is built from HOME, not from the root or the working
  // folder.
  EXPECT_EQ(fs::path(DefaultSettingsFolder()),
            temp_.path() / ".local" / "share" / "StackRun" / "StackRun" / "");
}

TEST_F(SettingsStoreFactory, DefaultFolderFallsBackToTheWorkingFolder) {
  ScopedEnv home("HOME", nullptr);
  ScopedEnv data("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(DefaultSettingsFolder(), ".");
}

}  // namespace
}  // namespace sr
