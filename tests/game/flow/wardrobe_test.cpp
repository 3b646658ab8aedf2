/*
 * Checks a wardrobe that sells looks for wallet coins and keeps the owned list and each slot's
 * worn look in a settings store. The wallet and the wardrobe share one store and one log, so a
 * purchase can be followed through the coins, the stored list and the look worn. Two tables plant
 * damaged values for the owned list and for the worn look, and expect one warning and a usable
 * result. Another test buys in one run and looks again after reopening the store.
 */
#include "game/flow/wardrobe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/flow/wallet.h"
#include "platform/core/log.h"
#include "platform/core/trace.h"
#include "platform/store/memory_settings_store.h"
#include "platform/store/settings_store_factory.h"
#include "platform/testing/case_name.h"
#include "platform/testing/scratch_folder.h"

namespace sr {
namespace {

// Two slots' worth of a catalogue, each slot's free look first.
constexpr LookOffer kOffers[] = {
    {"plain", LookSlot::Plates, 0}, {"gold", LookSlot::Plates, 200}, {"neon", LookSlot::Plates, 400},
    {"tee", LookSlot::Outfit, 0},   {"chef", LookSlot::Outfit, 150},
};
// References into kOffers, not copies. The tests compare addresses, so Worn has to return the very
// entry of the catalogue the wardrobe was given; an equal copy would fail.
const LookOffer& kPlain = kOffers[0];
const LookOffer& kGold = kOffers[1];
const LookOffer& kNeon = kOffers[2];
const LookOffer& kTee = kOffers[3];
const LookOffer& kChef = kOffers[4];

class WardrobeTest : public ::testing::Test {
 protected:
  // The body runs once the members below are built, so lines is ready before the log can write to
  // it.
  WardrobeTest() { log.CaptureTo([this](const std::string& line) { lines.push_back(line); }); }

  Trace trace;
  Log log{trace};
  std::vector<std::string> lines;
  MemorySettingsStore store;
  Wallet wallet{store, log};
  // Takes the same store and log as the wallet, so warnings from either land in lines.
  Wardrobe wardrobe{store, log, kOffers};
};

TEST_F(WardrobeTest, AFreshInstallWearsTheFreeLooksAndOwnsNothingElse) {
  EXPECT_EQ(&wardrobe.Worn(LookSlot::Plates), &kPlain);
  EXPECT_EQ(&wardrobe.Worn(LookSlot::Outfit), &kTee);
  EXPECT_TRUE(wardrobe.Owns(kPlain));
  EXPECT_FALSE(wardrobe.Owns(kGold));
  // Wear refuses a look that is not owned and leaves the slot as it was; it does not buy.
  EXPECT_FALSE(wardrobe.Wear(kGold));
  EXPECT_EQ(&wardrobe.Worn(LookSlot::Plates), &kPlain);
  EXPECT_TRUE(lines.empty());
}

// Buy does three things at once: 450 - 200 leaves 250 coins, gold joins the owned list, and the
// plates slot changes to it. The second try is turned away before any coins move.
TEST_F(WardrobeTest, BuyingPaysKeepsAndWearsTheLook) {
  wallet.Add(450);
  EXPECT_EQ(wardrobe.Buy(kGold, wallet), Wardrobe::Purchase::Bought);
  EXPECT_EQ(wallet.coins(), 250);
  EXPECT_TRUE(wardrobe.Owns(kGold));
  EXPECT_EQ(&wardrobe.Worn(LookSlot::Plates), &kGold);
  EXPECT_EQ(&wardrobe.Worn(LookSlot::Outfit), &kTee) << "one slot's look leaves the others";
  EXPECT_EQ(wardrobe.Buy(kGold, wallet), Wardrobe::Purchase::AlreadyOwned);
  // A free look counts as owned without a purchase, which is why the stored list below holds gold
  // alone.
  EXPECT_EQ(wardrobe.Buy(kPlain, wallet), Wardrobe::Purchase::AlreadyOwned);
  EXPECT_EQ(wallet.coins(), 250) << "nothing is paid twice";
  EXPECT_EQ(store.GetString(kOwnedLooksKey), "gold");
  EXPECT_TRUE(lines.empty());
}

// The price is the edge: a coin short buys nothing and changes nothing.
TEST_F(WardrobeTest, ACoinShortBuysNothing) {
  // Gold costs 200, so 199 must fail and one more coin must succeed, ending at exactly 0.
  wallet.Add(199);
  EXPECT_EQ(wardrobe.Buy(kGold, wallet), Wardrobe::Purchase::NotEnoughCoins);
  EXPECT_EQ(wallet.coins(), 199);
  EXPECT_FALSE(wardrobe.Owns(kGold));
  // A refused purchase must not even create the key.
  EXPECT_FALSE(store.HasKey(kOwnedLooksKey));
  EXPECT_EQ(&wardrobe.Worn(LookSlot::Plates), &kPlain);
  wallet.Add(1);
  EXPECT_EQ(wardrobe.Buy(kGold, wallet), Wardrobe::Purchase::Bought);
  EXPECT_EQ(wallet.coins(), 0);
}

// Each purchase puts its look on, so neon, bought last, is worn first. Changing between owned
// looks costs nothing: 1000 - 200 - 400 stays at 400 through both Wear calls.
TEST_F(WardrobeTest, TheOwnedLooksCanBeWornInTurn) {
  wallet.Add(1000);
  wardrobe.Buy(kGold, wallet);
  wardrobe.Buy(kNeon, wallet);
  EXPECT_EQ(&wardrobe.Worn(LookSlot::Plates), &kNeon);
  EXPECT_TRUE(wardrobe.Wear(kGold));
  EXPECT_EQ(&wardrobe.Worn(LookSlot::Plates), &kGold);
  EXPECT_TRUE(wardrobe.Wear(kPlain));
  EXPECT_EQ(&wardrobe.Worn(LookSlot::Plates), &kPlain);
  EXPECT_EQ(wallet.coins(), 400);
}

// Neon and chef belong to different slots, so both can still be worn after the reopen. The coins
// left are 600 - 400 - 150 = 50.
TEST(WardrobeAcrossRuns, WhatWasBoughtAndWornInOneRunIsThereInTheNext) {
  ScratchFolder folder("wardrobe");
  Trace trace;
  Log log{trace};
  // A warning from the store itself fails the test, in either run.
  const auto warn = [](const std::string& line) { ADD_FAILURE() << line; };
  {
    std::unique_ptr<SettingsStore> store = OpenSettingsStore(folder.path().string(), warn);
    Wallet wallet(*store, log);
    wallet.Add(600);
    Wardrobe wardrobe(*store, log, kOffers);
    ASSERT_EQ(wardrobe.Buy(kNeon, wallet), Wardrobe::Purchase::Bought);
    ASSERT_EQ(wardrobe.Buy(kChef, wallet), Wardrobe::Purchase::Bought);
  }
  std::unique_ptr<SettingsStore> store = OpenSettingsStore(folder.path().string(), warn);
  Wardrobe wardrobe(*store, log, kOffers);
  EXPECT_TRUE(wardrobe.Owns(kNeon));
  EXPECT_TRUE(wardrobe.Owns(kChef));
  EXPECT_FALSE(wardrobe.Owns(kGold));
  EXPECT_EQ(&wardrobe.Worn(LookSlot::Plates), &kNeon);
  EXPECT_EQ(&wardrobe.Worn(LookSlot::Outfit), &kChef);
  EXPECT_EQ(Wallet(*store, log).coins(), 50);
}

struct StoredLooks {
  std::string name;
  SettingsValue owned;
  // Free looks are left out here, since they are owned whatever the list says.
  std::vector<const LookOffer*> owns;  // of the looks for sale
  bool hostile;
  friend std::ostream& operator<<(std::ostream& out, const StoredLooks& c) { return out << c.name; }
};

class OwnedLooksValueTest : public WardrobeTest, public ::testing::WithParamInterface<StoredLooks> {};

// What the wardrobe writes reads back without a word; anything else is said once, and the
// looks it still names are kept.
TEST_P(OwnedLooksValueTest, KnownLooksAreKeptAndADamagedListWarnsOnce) {
  const StoredLooks& c = GetParam();
  store.Set(kOwnedLooksKey, c.owned);
  // Two rounds over three looks make six Owns calls, yet a damaged list may add only one line to
  // the log.
  for (int read = 0; read < 2; ++read)
    for (const LookOffer* look : {&kGold, &kNeon, &kChef}) {
      const bool owned = std::find(c.owns.begin(), c.owns.end(), look) != c.owns.end();
      EXPECT_EQ(wardrobe.Owns(*look), owned) << look->id;
    }
  ASSERT_EQ(lines.size(), c.hostile ? 1u : 0u);
  if (c.hostile) {
    EXPECT_EQ(lines[0].rfind("warning: The stored list of looks", 0), 0u) << lines[0];
  }
  EXPECT_TRUE(wardrobe.Owns(kPlain));
}

// Names must match exactly, so "Gold" and " neon" with its leading space are unknown. A free look
// in the list also warns, as a purchase never puts one there. Damage costs only the bad entry:
// "gold,crown" keeps gold, and "gold,,neon" keeps both. A stored zero passes as an empty list,
// while 7 warns.
INSTANTIATE_TEST_SUITE_P(
    Values, OwnedLooksValueTest,
    ::testing::Values(StoredLooks{"one look", std::string("gold"), {&kGold}, false},
                      StoredLooks{"three looks", std::string("neon,chef,gold"),
                                  {&kNeon, &kChef, &kGold}, false},
                      StoredLooks{"empty", std::string(""), {}, false},
                      StoredLooks{"a zero", std::int64_t{0}, {}, false},
                      StoredLooks{"a number", std::int64_t{7}, {}, true},
                      StoredLooks{"a real", 2.5, {}, true},
                      StoredLooks{"an unknown look", std::string("gold,crown"), {&kGold}, true},
                      StoredLooks{"a free look", std::string("plain,neon"), {&kNeon}, true},
                      StoredLooks{"twice", std::string("gold,gold"), {&kGold}, true},
                      StoredLooks{"a blank", std::string("gold,,neon"), {&kGold, &kNeon}, true},
                      StoredLooks{"a trailing comma", std::string("chef,"), {&kChef}, true},
                      StoredLooks{"letter case", std::string("Gold"), {}, true},
                      StoredLooks{"spaces", std::string("gold, neon"), {&kGold}, true}),
    PrintedCaseName());

struct StoredWorn {
  std::string name;
  SettingsValue worn;
  const LookOffer* wears;
  bool hostile;
  friend std::ostream& operator<<(std::ostream& out, const StoredWorn& c) { return out << c.name; }
};

class WornLookValueTest : public WardrobeTest, public ::testing::WithParamInterface<StoredWorn> {};

// Gold is owned. A worn look that is not the player's, or not a look of the slot, is said
// once and the slot goes back to its free look.
TEST_P(WornLookValueTest, OnlyAnOwnedLookOfTheSlotIsWorn) {
  const StoredWorn& c = GetParam();
  store.SetString(kOwnedLooksKey, "gold");
  store.Set(WornLookKey(LookSlot::Plates), c.worn);
  EXPECT_EQ(&wardrobe.Worn(LookSlot::Plates), c.wears);
  // Asked twice so that a repeated warning would show in the count below.
  EXPECT_EQ(&wardrobe.Worn(LookSlot::Plates), c.wears);
  ASSERT_EQ(lines.size(), c.hostile ? 1u : 0u);
  if (c.hostile) {
    EXPECT_EQ(lines[0].rfind("warning: The stored look of the plates", 0), 0u) << lines[0];
  }
  // Nothing was stored for the outfit, and the trouble with the plates must not spread to it.
  EXPECT_EQ(&wardrobe.Worn(LookSlot::Outfit), &kTee);
}

// Being owned is not enough: tee is free, but it belongs to the outfit slot, so plates falls back
// to plain. Neon is of the right slot but was not bought, and falls back too.
INSTANTIATE_TEST_SUITE_P(
    Values, WornLookValueTest,
    ::testing::Values(StoredWorn{"an owned look", std::string("gold"), &kGold, false},
                      StoredWorn{"the free look", std::string("plain"), &kPlain, false},
                      StoredWorn{"a look not bought", std::string("neon"), &kPlain, true},
                      StoredWorn{"another slot's look", std::string("tee"), &kPlain, true},
                      StoredWorn{"an unknown look", std::string("crown"), &kPlain, true},
                      StoredWorn{"empty", std::string(""), &kPlain, true},
                      StoredWorn{"a number", std::int64_t{1}, &kPlain, true}),
    PrintedCaseName());

}  // namespace
}  // namespace sr
