#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sr {

class Log;
class SettingsStore;
class Wallet;

// Where a look is worn: the plates carried, the runner's outfit, the track's trim.
enum class LookSlot { Plates, Outfit, Trim };
inline constexpr int kLookSlots = 3;

// A look the shop offers: the name it is stored by, where it is worn and its price in coins.
// A slot's look at price 0 is everyone's from the start.
struct LookOffer {
  std::string_view id;  // lower-case letters, digits and '_'
  LookSlot slot;
  int price;
};

// Settings-store keys: the looks bought, as their ids joined by ','; and per slot the id of
// the look worn there.
inline constexpr const char* kOwnedLooksKey = "looksOwned";
const char* WornLookKey(LookSlot slot);

// The looks the player owns and wears, kept in the settings store. It holds nothing itself,
// so every wardrobe over one store agrees. A stored value it would never have written is said
// once in the log and mended: the known looks bought stay bought, and a slot whose worn look
// is unknown or not owned wears its free look again.
class Wardrobe {
 public:
  // `offers` outlives the wardrobe and has a free look in every slot.
  Wardrobe(SettingsStore& store, Log& log, std::span<const LookOffer> offers);

  bool Owns(const LookOffer& look) const;
  const LookOffer& Worn(LookSlot slot) const;

  enum class Purchase { Bought, AlreadyOwned, NotEnoughCoins };
  // Pays for `look` from `wallet` and wears it.
  Purchase Buy(const LookOffer& look, Wallet& wallet);
  // Wears an owned look; false, and nothing changes, for one not owned.
  bool Wear(const LookOffer& look);

 private:
  std::vector<const LookOffer*> Bought() const;
  const LookOffer* Find(std::string_view id) const;
  const LookOffer& Free(LookSlot slot) const;

  SettingsStore& store_;
  Log& log_;
  std::span<const LookOffer> offers_;
};

}  // namespace sr
