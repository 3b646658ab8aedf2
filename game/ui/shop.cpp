/*
 * Turns stored coins and looks into what the shop shows. StateOf classifies an offer from the
 * wardrobe and the wallet, reading the settings store anew on each call. Open, Preview and Act
 * change the selection or the store and then call Refresh, which redraws tabs, cards, preview and
 * action control from that state, so no separate copy of ownership has to be kept in step.
 */
#include "game/ui/shop.h"

#include "game/audio/sound_manager.h"
#include "game/flow/wallet.h"
#include "platform/core/world.h"
#include "platform/store/settings_store.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace sr {
namespace {

void SetText(const Ref<Text>& text, std::string value) {
  if (Text* t = text.get()) t->text = std::move(value);
}

GameObject* Shown(const Ref<Text>& text) {
  Text* t = text.get();
  return t ? &t->gameObject() : nullptr;
}

void SetColor(const Ref<Image>& image, Color color) {
  if (Image* i = image.get()) i->color = color;
}

}  // namespace

// Worn is tested before owned, and owned before the price, so a look already bought never depends
// on the coins left. Without a store, a free look counts as worn and a priced one as out of reach.
Shop::Offer Shop::StateOf(const LookOffer& look) const {
  SettingsStore* store = world().Service<SettingsStore>();
  if (!store) return look.price == 0 ? Offer::Worn : Offer::NotEnoughCoins;
  const Wardrobe wardrobe(*store, world().log(), offers);
  // Compares addresses, not contents: `look` has to be an element of `offers`, as a copy would not
  // match.
  if (&wardrobe.Worn(look.slot) == &look) return Offer::Worn;
  if (wardrobe.Owns(look)) return Offer::Owned;
  const Wallet wallet(*store, world().log());
  return wallet.coins() >= look.price ? Offer::ForSale : Offer::NotEnoughCoins;
}

void Shop::Open(LookSlot slot) {
  slot_ = slot;
  // If no offer of the slot is worn, previewed_ keeps its earlier value.
  for (std::size_t i = 0; i < offers.size(); ++i)
    if (offers[i].slot == slot && StateOf(offers[i]) == Offer::Worn) previewed_ = i;
  Refresh();
}

void Shop::Preview(std::size_t index) {
  if (index >= offers.size()) return;
  previewed_ = index;
  // The page follows the look, so previewing an offer of another slot also switches tabs.
  slot_ = offers[index].slot;
  Refresh();
}

void Shop::Act() {
  SettingsStore* store = world().Service<SettingsStore>();
  if (!store || previewed_ >= offers.size()) return;
  const LookOffer& look = offers[previewed_];
  Wardrobe wardrobe(*store, world().log(), offers);
  Wallet wallet(*store, world().log());
  SoundManager* sound = SoundManager::Instance.get();
  bool changed = false;
  // The state is worked out afresh at the tap, not taken from the label last drawn.
  switch (StateOf(look)) {
    case Offer::Worn:
      break;
    case Offer::Owned:
      changed = wardrobe.Wear(look);
      break;
    case Offer::ForSale:
      changed = wardrobe.Buy(look, wallet) == Wardrobe::Purchase::Bought;
      if (changed && sound) sound->Capture();
      break;
    case Offer::NotEnoughCoins:
      if (sound) sound->CaptureFail();
      break;
  }
  // Runs even when nothing changed. onWear comes after it, and only if Wear or Buy succeeded, so
  // its listener finds the shop already redrawn.
  Refresh();
  if (changed && onWear) onWear();
}

void Shop::Refresh() {
  SettingsStore* store = world().Service<SettingsStore>();
  const int held = store ? Wallet(*store, world().log()).coins() : 0;
  SetText(coins, std::to_string(held));
  for (int s = 0; s < kLookSlots; ++s) {
    const bool open = static_cast<LookSlot>(s) == slot_;
    if (GameObject* page = pages[static_cast<std::size_t>(s)].get()) page->SetActive(open);
    SetColor(tabs[static_cast<std::size_t>(s)], open ? faces.openTab : faces.tab);
  }
  // Stops at the shorter list, so an offer without a card is skipped.
  for (std::size_t i = 0; i < offers.size() && i < cards.size(); ++i) {
    const Offer state = StateOf(offers[i]);
    const bool priced = state == Offer::ForSale || state == Offer::NotEnoughCoins;
    SetText(cards[i].price, std::to_string(offers[i].price));
    SetText(cards[i].tag, state == Offer::Worn ? "Worn" : "Owned");
    for (GameObject* part : {Shown(cards[i].price), cards[i].coin.get()})
      if (part) part->SetActive(priced);
    if (GameObject* tag = Shown(cards[i].tag)) tag->SetActive(!priced);
    SetColor(cards[i].face, i == previewed_ ? faces.previewed : faces.card);
  }
  if (previewed_ >= offers.size()) return;
  const LookOffer& look = offers[previewed_];
  if (preview) preview(look);
  const Offer state = StateOf(look);
  const std::string label = state == Offer::Worn    ? "Wearing"
                            : state == Offer::Owned ? "Wear"
                            : state == Offer::ForSale ? "Buy for " + std::to_string(look.price)
                                                      : "Not enough coins";
  SetText(action, label);
  // Indexed by the enum's value: the order here must stay Worn, Owned, ForSale, NotEnoughCoins.
  const Color face[] = {faces.worn, faces.wear, faces.buy, faces.notEnough};  // by Offer
  SetColor(actionFace, face[static_cast<int>(state)]);
  const bool missing = state == Offer::NotEnoughCoins;
  // With 120 coins held and a price of 200 it reads "Need 80 more coins".
  SetText(note, missing ? "Need " + std::to_string(look.price - held) + " more coins" : "");
  if (Text* n = note.get()) n->gameObject().SetActive(missing);
}

}  // namespace sr
