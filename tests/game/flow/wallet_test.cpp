/*
 * Checks a wallet that keeps its coin count in a settings store under kCoinsKey, so the tests can
 * look at the wallet's answers and at the stored value. The fixture joins a wallet to an in-memory
 * store and gathers the log lines, which lets a test prove that nothing was said. One test reopens
 * a store in a folder to cross from run to run, and a table plants stored values the wallet did
 * not write.
 */
#include "game/flow/wallet.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/store/memory_settings_store.h"
#include "platform/store/settings_store_factory.h"
#include "platform/testing/case_name.h"
#include "platform/testing/scratch_folder.h"

namespace sr {
namespace {

class WalletTest : public ::testing::Test {
 protected:
  WalletTest() { log.CaptureTo([this](const std::string& line) { lines.push_back(line); }); }

  Trace trace;
  Log log{trace};
  std::vector<std::string> lines;
  MemorySettingsStore store;
  Wallet wallet{store, log};
};

TEST_F(WalletTest, AFreshInstallHoldsNothingAndSaysNothing) {
  EXPECT_EQ(wallet.coins(), 0);
  EXPECT_FALSE(store.HasKey(kCoinsKey));
  EXPECT_TRUE(lines.empty());
}

TEST_F(WalletTest, EarningsAddUpAndNothingOrLessAddsNothing) {
  wallet.Add(12);
  wallet.Add(5);
  wallet.Add(0);
  wallet.Add(-30);
  EXPECT_EQ(wallet.coins(), 17);
  EXPECT_EQ(store.GetInt(kCoinsKey), 17);
}

// The balance belongs to the store: 40 added through one wallet and 15 spent through the other
// leave 25 in both. A wallet that trusted a count of its own would still say 40.
TEST_F(WalletTest, EveryWalletOverOneStoreAgrees) {
  Wallet shop(store, log);
  wallet.Add(40);
  EXPECT_TRUE(shop.Spend(15));
  EXPECT_EQ(wallet.coins(), 25);
}

TEST_F(WalletTest, AFullWalletStaysFull) {
  // Planted two coins below the top, so adding 5 would overflow an int; the sum has to stop at
  // INT_MAX instead.
  store.SetInt(kCoinsKey, INT_MAX - 2);
  wallet.Add(5);
  EXPECT_EQ(wallet.coins(), INT_MAX);
  wallet.Add(INT_MAX);
  EXPECT_EQ(wallet.coins(), INT_MAX);
}

TEST_F(WalletTest, SpendingTakesNoMoreThanIsHeld) {
  wallet.Add(30);
  EXPECT_FALSE(wallet.Spend(31));
  EXPECT_EQ(wallet.coins(), 30);
  EXPECT_FALSE(wallet.Spend(-5));  // a negative price would be a gift
  EXPECT_EQ(wallet.coins(), 30);
  EXPECT_TRUE(wallet.Spend(30));
  EXPECT_EQ(wallet.coins(), 0);
  EXPECT_TRUE(wallet.Spend(0));
  EXPECT_FALSE(wallet.Spend(1));
  EXPECT_TRUE(lines.empty());
}

TEST(WalletAcrossRuns, CoinsEarnedInOneRunAreThereInTheNext) {
  ScratchFolder folder("wallet");
  Trace trace;
  Log log{trace};
  const auto warn = [](const std::string& line) { ADD_FAILURE() << line; };
  {
    // The inner block ends this store and wallet before the folder is opened again, so the 20 read
    // below (23 - 3) comes from what the folder kept.
    std::unique_ptr<SettingsStore> store = OpenSettingsStore(folder.path().string(), warn);
    Wallet wallet(*store, log);
    wallet.Add(23);
    EXPECT_TRUE(wallet.Spend(3));
  }
  std::unique_ptr<SettingsStore> store = OpenSettingsStore(folder.path().string(), warn);
  Wallet wallet(*store, log);
  EXPECT_EQ(wallet.coins(), 20);
  wallet.Add(7);
  EXPECT_EQ(wallet.coins(), 27);
}

struct StoredCoins {
  std::string name;
  SettingsValue value;
  int reads;     // what the wallet reads
  bool hostile;  // said in the log and mended
  friend std::ostream& operator<<(std::ostream& out, const StoredCoins& c) { return out << c.name; }
};

class WalletStoredValueTest : public WalletTest, public ::testing::WithParamInterface<StoredCoins> {};

TEST_P(WalletStoredValueTest, AWholeCountIsKeptAndAnythingElseWarnsOnceAndReadsAsNothing) {
  const StoredCoins& c = GetParam();
  // The wallet already exists when the value is planted, so it must read the store when asked.
  store.Set(kCoinsKey, c.value);
  EXPECT_EQ(wallet.coins(), c.reads) << c.name;
  // The second read shows that the warning is not repeated.
  EXPECT_EQ(wallet.coins(), c.reads) << c.name;
  ASSERT_EQ(lines.size(), c.hostile ? 1u : 0u) << c.name;
  if (c.hostile) {
    EXPECT_EQ(lines.front().rfind("warning: The stored coins", 0), 0u) << lines.front();
  }
  wallet.Add(4);
  EXPECT_EQ(wallet.coins(), c.reads + 4) << c.name;
  EXPECT_EQ(lines.size(), c.hostile ? 1u : 0u) << c.name;
}

// INT_MAX - 4 leaves just enough room for the test's Add(4). A real counts when it is whole, so
// 250.0 passes and 12.5 does not, while the text "12" is not converted.
INSTANTIATE_TEST_SUITE_P(
    Values, WalletStoredValueTest,
    ::testing::Values(StoredCoins{"zero", std::int64_t{0}, 0, false},
                      StoredCoins{"one", std::int64_t{1}, 1, false},
                      StoredCoins{"near the int limit", std::int64_t{INT_MAX - 4}, INT_MAX - 4, false},
                      StoredCoins{"a whole real", 250.0, 250, false},
                      StoredCoins{"minus one", std::int64_t{-1}, 0, true},
                      StoredCoins{"the lowest int", std::int64_t{INT_MIN}, 0, true},
                      StoredCoins{"past the int range", std::int64_t{3'000'000'000}, 0, true},
                      StoredCoins{"a fraction", 12.5, 0, true},
                      StoredCoins{"a negative real", -3.0, 0, true},
                      StoredCoins{"a text", std::string("lots"), 0, true},
                      StoredCoins{"a number as text", std::string("12"), 0, true}),
    PrintedCaseName());

}  // namespace
}  // namespace sr
