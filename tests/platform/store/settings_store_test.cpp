/*
 * Holds an in-memory settings store and a SQLite one to the same rules by running the shared cases
 * against each backend as parameterized tests. A holder opens the chosen store, collects its
 * warnings and can reopen it, so a case can set values, read them back and, for SQLite, read them
 * again from the file. Tables of cases supply the keys, the values and the expected readings. The
 * later tests are for SQLite alone: they look inside the file, lock it so that writes fail, and
 * damage it so that a read fails.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/store/memory_settings_store.h"
#include "platform/store/sqlite_settings_store.h"
#include "platform/testing/scratch_folder.h"
#include "tests/platform/store/store_test_support.h"

namespace sr {
namespace {

using store_testing::Eventually;
using store_testing::FileLock;
using store_testing::Query;

enum class Backend { kMemory, kSqlite };

std::string BackendName(Backend backend) {
  return backend == Backend::kMemory ? "Memory" : "Sqlite";
}

// Opens either store; the SQLite one can be closed and opened again on the same file.
class StoreHolder {
 public:
  explicit StoreHolder(Backend backend) : backend_(backend) { Reopen(); }

  // Reopen destroys the object behind this reference, so take it again after each reopening.
  SettingsStore& store() { return *store_; }
  // Guards the reopening steps in the shared tests, because a memory store comes back empty from
  // Reopen.
  bool persistent() const { return backend_ == Backend::kSqlite; }
  const std::vector<std::string>& warnings() const { return warnings_; }
  std::string file() const { return folder_.File("settings.db"); }

  void Reopen() {
    // The old store must close before the new one opens. Plain assignment would destroy it only
    // after the open, too late for the new store to load anything the closing still had to save.
    store_.reset();
    if (backend_ == Backend::kMemory) {
      store_ = std::make_unique<MemorySettingsStore>();
      return;
    }
    // The callback holds this holder's address, so the holder must stay in place while the store
    // lives.
    auto opened = SqliteSettingsStore::Open(
        file(), [this](const std::string& text) { warnings_.push_back(text); });
    ASSERT_TRUE(opened.store) << "open failed: " << opened.reason;
    store_ = std::move(opened.store);
  }

 private:
  Backend backend_;
  ScratchFolder folder_;
  std::vector<std::string> warnings_;
  // Declared last so that it is destroyed first: closing can still report a warning, which needs
  // warnings_ alive, and the file's folder should outlast the store.
  std::unique_ptr<SettingsStore> store_;
};

// Compares floats by representation, because == is too loose for these tests: -0.0f == 0.0f is
// true, yet their bits are 0x80000000 and 0. memcpy reads the bits without breaking the aliasing
// rules.
std::uint32_t Bits(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// ---- absent keys ----

class SettingsStoreAbsent : public ::testing::TestWithParam<Backend> {};

TEST_P(SettingsStoreAbsent, ReadAsDefaults) {
  StoreHolder holder(GetParam());
  SettingsStore& store = holder.store();
  // A stored neighbour gives the near-miss keys below something they could wrongly match.
  store.SetInt("Sound", 0);
  // Keys are exact: neither another case nor a trailing space finds "Sound".
  for (const std::string key : {"levelCount", "sound", "Sound ", ""}) {
    SCOPED_TRACE("key \"" + key + "\"");
    EXPECT_FALSE(store.HasKey(key));
    EXPECT_EQ(store.GetInt(key), 0);
    EXPECT_EQ(Bits(store.GetFloat(key)), Bits(0.0f));
    EXPECT_EQ(store.GetString(key), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Both, SettingsStoreAbsent,
                         ::testing::Values(Backend::kMemory, Backend::kSqlite),
                         [](const auto& info) { return BackendName(info.param); });

// ---- round trips ----

struct RoundTrip {
  // Becomes part of the test's name, so it must be unique in the table and made of letters and
  // digits.
  std::string name;
  std::string key;
  // The type held here decides which setter and getter the test uses, so text cases spell out
  // std::string.
  std::variant<int, float, std::string> value;
};

// GoogleTest finds this by argument lookup and shows the name on failure instead of dumping the
// object's bytes.
void PrintTo(const RoundTrip& c, std::ostream* os) {
  *os << c.name;
}

// Values at the edges of each type, and keys or texts that would break a store which pasted them
// into SQL, matched them as patterns or cut them short. The embedded-NUL strings pass their
// length, 7 and 3, because building them from a bare literal would stop at the NUL.
std::vector<RoundTrip> RoundTrips() {
  const std::string injection = "'; DROP TABLE kv; --";
  return {
      {"Level", "levelCount", 1},
      {"IntMax", "big", std::numeric_limits<int>::max()},
      {"IntMin", "small", std::numeric_limits<int>::min()},
      {"Zero", "Sound", 0},
      {"Fraction", "dragSpeed", 0.37f},
      {"OnePointZeroStaysFloat", "incrementSpeed", 1.0f},
      {"NegativeZero", "nz", -0.0f},
      {"Denormal", "tiny", std::numeric_limits<float>::denorm_min()},
      {"FloatMax", "huge", std::numeric_limits<float>::max()},
      {"Infinity", "inf", std::numeric_limits<float>::infinity()},
      {"LeadingZeros", "playerName", std::string("007")},
      {"Quotes", "it's \"quoted\"", std::string("say \"hi\" it's 'me'")},
      {"InjectionKey", injection, std::string("harmless")},
      {"InjectionValue", "name", injection},
      {"InjectionIntKey", injection + " int", 42},
      {"Unicode", "Spielerü 日本", std::string("Ünïcødé 🎮 שלום")},
      {"EmptyKey", "", std::string("value under the empty key")},
      {"EmptyValue", "blank", std::string("")},
      {"LongString", "long", std::string(200000, 'x') + "end"},
      {"LongKey", std::string(5000, 'k'), 7},
      {"SqlWildcards", "%_*?[]", std::string("%_ LIKE '%'")},
      {"NewlinesAndTabs", "line\nbreak\tkey", std::string("a\r\nb\tc")},
      {"EmbeddedNul", std::string("nul\0key", 7), std::string("a\0b", 3)},
  };
}

class SettingsStoreRoundTrip : public ::testing::TestWithParam<std::tuple<Backend, RoundTrip>> {};

TEST_P(SettingsStoreRoundTrip, ReadsBackWhatWasSet) {
  const auto& [backend, c] = GetParam();
  StoreHolder holder(backend);
  auto write = [&] {
    SettingsStore& store = holder.store();
    // Written first, so that a set which hits the wrong row shows up as a changed neighbour.
    store.SetString("neighbour", "untouched");
    // Exactly one of these three branches runs, since the variant holds one type at a time.
    if (const int* i = std::get_if<int>(&c.value)) store.SetInt(c.key, *i);
    if (const float* f = std::get_if<float>(&c.value)) store.SetFloat(c.key, *f);
    if (const auto* text = std::get_if<std::string>(&c.value)) store.SetString(c.key, *text);
  };
  auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    SettingsStore& store = holder.store();
    EXPECT_TRUE(store.HasKey(c.key));
    if (const int* i = std::get_if<int>(&c.value)) {
      EXPECT_EQ(store.GetInt(c.key), *i);
    }
    if (const float* f = std::get_if<float>(&c.value)) {
      EXPECT_EQ(Bits(store.GetFloat(c.key)), Bits(*f)) << store.GetFloat(c.key) << " vs " << *f;
    }
    if (const auto* text = std::get_if<std::string>(&c.value)) {
      EXPECT_EQ(store.GetString(c.key), *text);
    }
    EXPECT_EQ(store.GetString("neighbour"), "untouched");
  };
  write();
  check("as set");
  // The first check may be answered from memory; after reopening, the values have to come from the
  // file.
  if (holder.persistent()) {
    holder.Reopen();
    check("after reopening");
  }
  EXPECT_TRUE(holder.warnings().empty());
}

INSTANTIATE_TEST_SUITE_P(Both, SettingsStoreRoundTrip,
                         ::testing::Combine(::testing::Values(Backend::kMemory, Backend::kSqlite),
                                            ::testing::ValuesIn(RoundTrips())),
                         [](const auto& info) {
                           return BackendName(std::get<0>(info.param)) + "_" +
                                  std::get<1>(info.param).name;
                         });

// ---- reading a key as another type ----

struct Mismatch {
  std::string name;
  std::function<void(SettingsStore&)> write;  // stores "k"
  // What each getter must return for the same stored "k". Asking for text when a number is stored
  // gives an empty string.
  int asInt;
  float asFloat;
  std::string asString;
};

void PrintTo(const Mismatch& c, std::ostream* os) {
  *os << c.name;
}

std::vector<Mismatch> Mismatches() {
  // Being constexpr, these can be used inside the lambdas below, whose capture lists are empty.
  constexpr int kIntMax = std::numeric_limits<int>::max();
  constexpr int kIntMin = std::numeric_limits<int>::min();
  constexpr float inf = std::numeric_limits<float>::infinity();
  return {
      {"IntAsFloat", [](SettingsStore& s) { s.SetInt("k", 7); }, 7, 7.0f, ""},
      {"NegativeIntAsFloat", [](SettingsStore& s) { s.SetInt("k", -3); }, -3, -3.0f, ""},
      {"IntMaxAsFloat", [](SettingsStore& s) { s.SetInt("k", kIntMax); }, kIntMax, 2147483648.0f,
       ""},
      {"FloatTruncatesTowardZero", [](SettingsStore& s) { s.SetFloat("k", 2.9f); }, 2, 2.9f, ""},
      {"NegativeFloatTruncatesTowardZero", [](SettingsStore& s) { s.SetFloat("k", -2.9f); }, -2,
       -2.9f, ""},
      {"HugeFloatClamps", [](SettingsStore& s) { s.SetFloat("k", 1e20f); }, kIntMax, 1e20f, ""},
      {"MinusInfinityClamps", [](SettingsStore& s) { s.SetFloat("k", -inf); }, kIntMin, -inf, ""},
      {"NaNReadsAsZero", [](SettingsStore& s) { s.SetFloat("k", std::nanf("")); }, 0, 0.0f, ""},
      {"DigitsStayText", [](SettingsStore& s) { s.SetString("k", "007"); }, 0, 0.0f, "007"},
      {"DecimalStaysText", [](SettingsStore& s) { s.SetString("k", "1.5"); }, 0, 0.0f, "1.5"},
      {"LaterTypeWins",
       [](SettingsStore& s) {
         s.SetInt("k", 5);
         s.SetString("k", "five");
       },
       0, 0.0f, "five"},
      {"TextReplacedByNumber",
       [](SettingsStore& s) {
         s.SetString("k", "five");
         s.SetFloat("k", 5.5f);
       },
       5, 5.5f, ""},
  };
}

class SettingsStoreTypeMismatch : public ::testing::TestWithParam<std::tuple<Backend, Mismatch>> {};

TEST_P(SettingsStoreTypeMismatch, FollowsTheReadingRules) {
  const auto& [backend, c] = GetParam();
  StoreHolder holder(backend);
  c.write(holder.store());
  // Applies the rules to values loaded from the file, where the stored type must have survived
  // too.
  if (holder.persistent()) holder.Reopen();
  SettingsStore& store = holder.store();
  EXPECT_TRUE(store.HasKey("k"));
  EXPECT_EQ(store.GetInt("k"), c.asInt);
  EXPECT_EQ(Bits(store.GetFloat("k")), Bits(c.asFloat))
      << store.GetFloat("k") << " vs " << c.asFloat;
  EXPECT_EQ(store.GetString("k"), c.asString);
}

INSTANTIATE_TEST_SUITE_P(Both, SettingsStoreTypeMismatch,
                         ::testing::Combine(::testing::Values(Backend::kMemory, Backend::kSqlite),
                                            ::testing::ValuesIn(Mismatches())),
                         [](const auto& info) {
                           return BackendName(std::get<0>(info.param)) + "_" +
                                  std::get<1>(info.param).name;
                         });

// ---- the SQLite file itself ----

TEST(SqliteSettingsStoreFile, KeepsEachValueItsOwnTypeInAStrictWalTable) {
  StoreHolder holder(Backend::kSqlite);
  // Digits only, so a column that converted numeric-looking text would turn this into 7.
  holder.store().SetString("text", "007");
  holder.store().SetFloat("real", 1.0f);
  holder.store().SetInt("integer", 7);
  // Each key is named after its expected type, so sorting by key puts the types in this same
  // order.
  EXPECT_EQ(Query(holder.file(), "SELECT typeof(value) FROM kv ORDER BY key"),
            (std::vector<std::string>{"integer", "real", "text"}));
  EXPECT_EQ(Query(holder.file(), "SELECT value FROM kv WHERE key = 'text'"),
            std::vector<std::string>{"007"});
  // WAL mode is recorded in the file itself, so a separate connection can see it.
  EXPECT_EQ(Query(holder.file(), "PRAGMA journal_mode"), std::vector<std::string>{"wal"});
  EXPECT_EQ(Query(holder.file(), "SELECT strict FROM pragma_table_list WHERE name = 'kv'"),
            std::vector<std::string>{"1"});
}

// ---- a write that cannot reach the file ----

TEST(SqliteSettingsStoreWriteFailure, KeepsTheSetsAndSavesThemOnceTheLockGoes) {
  StoreHolder holder(Backend::kSqlite);
  SettingsStore& store = holder.store();
  store.SetInt("levelCount", 4);
  store.SetString("playerName", "Ada");

  FileLock lock(holder.file());
  ASSERT_TRUE(lock.locked());
  store.SetInt("Sound", 0);
  store.SetInt("levelCount", 5);
  // Two sets failed under the lock, but only the first is announced.
  ASSERT_EQ(holder.warnings().size(), 1u);
  EXPECT_NE(holder.warnings()[0].find(holder.file()), std::string::npos) << holder.warnings()[0];
  EXPECT_NE(holder.warnings()[0].find("tries again"), std::string::npos) << holder.warnings()[0];
  // Reads answer with the values set, although the file does not have them yet.
  EXPECT_EQ(store.GetInt("Sound"), 0);
  EXPECT_TRUE(store.HasKey("Sound"));
  EXPECT_EQ(store.GetInt("levelCount"), 5);
  EXPECT_EQ(store.GetString("playerName"), "Ada");  // written before the failure

  // Once the lock is gone what waited reaches the file, with no further set to carry it.
  lock.Release();
  // In key order, where capitals sort before small letters: Sound, levelCount, playerName.
  const std::vector<std::string> all{"0", "5", "Ada"};
  const auto saved = [&holder] { return Query(holder.file(), "SELECT value FROM kv ORDER BY key"); };
  // The saving happens some time after the release, so the file is polled rather than read once.
  EXPECT_TRUE(Eventually([&] { return saved() == all; })) << ::testing::PrintToString(saved());

  // And a failure after that is said again.
  FileLock again(holder.file());
  // The successful save in between ended the first failure, so this one adds a second warning.
  store.SetInt("levelCount", 6);
  EXPECT_EQ(holder.warnings().size(), 2u);
}

TEST(SqliteSettingsStoreWriteFailure, ClosingSavesWhatWaited) {
  StoreHolder holder(Backend::kSqlite);
  {
    // The lock ends with this block, before the store is closed below.
    FileLock lock(holder.file());
    holder.store().SetInt("levelCount", 9);
  }
  // Closes the store, then loads a new one, so the 9 read next can only have come from the file.
  holder.Reopen();
  EXPECT_EQ(holder.store().GetInt("levelCount"), 9);
  EXPECT_EQ(holder.warnings().size(), 1u);
}

// Opens the store directly, because StoreHolder can close one only by opening another, and here
// the closing must happen under the lock.
TEST(SqliteSettingsStoreWriteFailure, ClosingWhileStillLockedSaysSoOnceMore) {
  ScratchFolder folder;
  const std::string file = folder.File("settings.db");
  std::vector<std::string> warnings;
  auto opened = SqliteSettingsStore::Open(
      file, [&warnings](const std::string& text) { warnings.push_back(text); });
  ASSERT_TRUE(opened.store) << opened.reason;
  FileLock lock(file);
  opened.store->SetInt("levelCount", 9);
  // The set gave the first warning; closing makes the last attempt, fails again and gives the
  // second.
  opened.store.reset();
  ASSERT_EQ(warnings.size(), 2u) << ::testing::PrintToString(warnings);
  EXPECT_NE(warnings[1].find("before closing"), std::string::npos) << warnings[1];
  EXPECT_NE(warnings[1].find("lost"), std::string::npos) << warnings[1];
}

// ---- a read that fails ----

// Numbers are read when the file opens; a text when it is first asked for. A file that goes bad
// after that keeps what was read, and a text that cannot be read then is said once.
TEST(SqliteSettingsStoreReadFailure, IsNotAbsenceAndKeepsWhatWasRead) {
  const ScratchFolder folder;
  const std::string file = folder.File("settings.db");
  {
    // This store closes at the end of the block, which moves the WAL's contents into the main
    // file. The damage done below would otherwise miss the live data.
    auto opened = SqliteSettingsStore::Open(file, nullptr);
    ASSERT_TRUE(opened.store);
    opened.store->SetInt("levelCount", 7);
    opened.store->SetString("playerName", "Ada");
  }
  std::vector<std::string> warnings;
  auto opened = SqliteSettingsStore::Open(
      file, [&warnings](const std::string& text) { warnings.push_back(text); });
  ASSERT_TRUE(opened.store) << opened.reason;
  SettingsStore& store = *opened.store;

  // The table's page goes bad on disk; another copy of the game then changes the file, so the
  // store must read the page again.
  {
    // Opened for both reading and writing, since std::ios::out alone would empty the file.
    std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
    // With 4096-byte pages this is the start of the second page. The first, holding the schema,
    // stays intact so that the CREATE TABLE below can succeed.
    bytes.seekp(4096);
    const std::string garbage(4096, static_cast<char>(0xA5));
    bytes.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "CREATE TABLE other(x)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);

  EXPECT_TRUE(store.HasKey("levelCount"));
  EXPECT_EQ(store.GetInt("levelCount"), 7);
  // A key that was never set still counts as absent, unlike the unreadable text below.
  EXPECT_FALSE(store.HasKey("neverStored"));
  EXPECT_TRUE(store.HasKey("playerName"));
  EXPECT_EQ(store.GetString("playerName"), "");
  // Asked twice on purpose: both reads give an empty string, but the warning count must stay at
  // one.
  EXPECT_EQ(store.GetString("playerName"), "");
  ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
  EXPECT_NE(warnings[0].find("Could not read settings"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("\"playerName\""), std::string::npos) << warnings[0];
  // A new set replaces the unreadable text, and reads return it from then on.
  store.SetString("playerName", "Grace");
  EXPECT_EQ(store.GetString("playerName"), "Grace");
}

}  // namespace
}  // namespace sr
