#pragma once

namespace sr {

class Log;
class SettingsStore;

// The key of the player's coins in the settings store.
inline constexpr const char* kCoinsKey = "coins";

// The player's coins, kept in the settings store: earned at every win and from diamonds,
// spent on looks. It holds nothing itself, so every wallet over one store agrees.
// A stored value that is not a whole number from 0 is said once in the log and stored as 0.
class Wallet {
 public:
  Wallet(SettingsStore& store, Log& log) : store_(store), log_(log) {}

  // What the player holds; 0 on a fresh install.
  int coins() const;
  // Adds what was earned (nothing for 0 or less); a full wallet stays full rather than wrap.
  void Add(int amount);
  // Takes `price` when the wallet holds that much; otherwise false and nothing changes.
  bool Spend(int price);

 private:
  SettingsStore& store_;
  Log& log_;
};

}  // namespace sr
