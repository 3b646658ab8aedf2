/*
 * Keeps the looks bought and worn as text in the settings store and turns that text back into
 * pointers into the offer list. Each query reads the store afresh, so a purchase or a mended value
 * shows at the next call. Owns relies on Bought for looks with a price, and Worn, Buy and Wear all
 * ask Owns, so whichever of them first reads a damaged list also repairs it.
 */
#include "game/flow/wardrobe.h"

#include <algorithm>

#include "game/flow/wallet.h"
#include "platform/core/log.h"
#include "platform/store/settings_store.h"

namespace sr {
namespace {

// Indexed by the value of LookSlot, as is kKeys in WornLookKey: a new slot needs its entry at the
// same position in both.
constexpr const char* kSlotNames[kLookSlots] = {"plates", "outfit", "trim"};

const char* SlotName(LookSlot slot) {
  return kSlotNames[static_cast<int>(slot)];
}

std::string Joined(const std::vector<const LookOffer*>& looks) {
  std::string text;
  for (const LookOffer* look : looks) {
    if (!text.empty()) text += ',';
    text += look->id;
  }
  return text;
}

}  // namespace

const char* WornLookKey(LookSlot slot) {
  constexpr const char* kKeys[kLookSlots] = {"lookPlates", "lookOutfit", "lookTrim"};
  return kKeys[static_cast<int>(slot)];
}

Wardrobe::Wardrobe(SettingsStore& store, Log& log, std::span<const LookOffer> offers)
    : store_(store), log_(log), offers_(offers) {}

const LookOffer* Wardrobe::Find(std::string_view id) const {
  for (const LookOffer& offer : offers_)
    if (offer.id == id) return &offer;
  return nullptr;
}

const LookOffer& Wardrobe::Free(LookSlot slot) const {
  for (const LookOffer& offer : offers_)
    if (offer.slot == slot && offer.price == 0) return offer;
  return offers_.front();  // the catalogue promises one; this only keeps a broken one safe
}

std::vector<const LookOffer*> Wardrobe::Bought() const {
  std::vector<const LookOffer*> bought;
  if (!store_.HasKey(kOwnedLooksKey)) return bought;
  const std::string text = store_.GetString(kOwnedLooksKey);
  // A number where the list belongs; a stored 0 reads as the empty list it stands for.
  bool damaged = text.empty() && (store_.GetInt(kOwnedLooksKey) != 0 ||
                                  store_.GetFloat(kOwnedLooksKey) != 0);
  for (std::size_t start = 0; start < text.size();) {
    // Without a further ',' find gives npos, which min cuts to the end of the text, so the last id
    // needs no separator.
    const std::size_t end = std::min(text.find(',', start), text.size());
    const LookOffer* look = Find(std::string_view(text).substr(start, end - start));
    // An unknown id, a free look or a repeat is dropped from the result and marks the list as
    // damaged.
    const bool fresh = look && look->price > 0 &&
                       std::find(bought.begin(), bought.end(), look) == bought.end();
    if (fresh) bought.push_back(look);
    damaged |= !fresh;
    start = end + 1;
    // For "a," end is 1 and start becomes 2, the size of the text; for "a" start becomes 2 as
    // well, but past the size of 1.
    damaged |= start == text.size();  // a trailing ','
  }
  if (damaged) {
    log_.Warning("The stored list of looks bought is damaged; the shop keeps the " +
                 std::to_string(bought.size()) + " it knows.");
    // Storing the mended list keeps the warning from coming back at the next read.
    store_.SetString(kOwnedLooksKey, Joined(bought));
  }
  return bought;
}

bool Wardrobe::Owns(const LookOffer& look) const {
  if (look.price == 0) return true;
  const std::vector<const LookOffer*> bought = Bought();
  // Compares addresses, so `look` has to be an element of the offer list itself; a copy with the
  // same id does not count as bought.
  return std::find(bought.begin(), bought.end(), &look) != bought.end();
}

const LookOffer& Wardrobe::Worn(LookSlot slot) const {
  const char* key = WornLookKey(slot);
  const LookOffer& free = Free(slot);
  if (!store_.HasKey(key)) return free;
  const LookOffer* look = Find(store_.GetString(key));
  if (look && look->slot == slot && Owns(*look)) return *look;
  log_.Warning(std::string("The stored look of the ") + SlotName(slot) +
               " is not one the player owns; the " + SlotName(slot) + " wear their first look.");
  store_.SetString(key, free.id);
  return free;
}

Wardrobe::Purchase Wardrobe::Buy(const LookOffer& look, Wallet& wallet) {
  if (Owns(look)) return Purchase::AlreadyOwned;
  if (!wallet.Spend(look.price)) return Purchase::NotEnoughCoins;
  std::vector<const LookOffer*> bought = Bought();
  bought.push_back(&look);
  store_.SetString(kOwnedLooksKey, Joined(bought));
  // Comes after the list is stored, because Wear asks Owns and would refuse a look not yet in it.
  Wear(look);
  return Purchase::Bought;
}

bool Wardrobe::Wear(const LookOffer& look) {
  if (!Owns(look)) return false;
  store_.SetString(WornLookKey(look.slot), look.id);
  return true;
}

}  // namespace sr
