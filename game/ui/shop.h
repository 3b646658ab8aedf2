#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "game/flow/wardrobe.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace sr {

class GameObject;
class Image;
class Text;

// The shop of looks: a page of looks for each slot, the look the player last tapped shown in
// the preview, and one control that buys it, wears it, or says why it cannot. Coins come from
// the wallet, the looks owned and worn from the wardrobe, both in the settings store.
// Everything it shows changes only when the player does something: open, it costs nothing
// from frame to frame, and hidden nothing at all.
class Shop : public Component {
 public:
  // What the action control can do with the look previewed.
  enum class Offer { Worn, Owned, ForSale, NotEnoughCoins };

  // One look's row on its page.
  struct Card {
    Ref<Image> face;       // lit while its look is previewed
    Ref<Text> price;       // shown while it is for sale
    Ref<GameObject> coin;  // beside the price
    Ref<Text> tag;         // "Owned" or "Worn", in the price's and the coin's place
  };
  struct Faces {
    Color card, previewed;  // a row
    Color tab, openTab;
    Color buy, wear, worn, notEnough;  // the action control
  };

  std::span<const LookOffer> offers;  // outlives the shop
  std::vector<Card> cards;            // one for each offer, in the same order
  std::array<Ref<GameObject>, kLookSlots> pages;
  std::array<Ref<Image>, kLookSlots> tabs;
  Ref<Text> coins;
  Ref<Text> action;
  Ref<Image> actionFace;
  Ref<Text> note;  // how many coins are missing; shown only then
  Faces faces{};
  // Draws `look` in the preview.
  std::function<void(const LookOffer& look)> preview;
  // The level puts on what is now worn.
  std::function<void()> onWear;

  // Opens the page of `slot` with the look worn there previewed.
  void Open(LookSlot slot);
  // Previews `offers[index]`.
  void Preview(std::size_t index);
  // The action control: buys the previewed look (and wears it) or wears an owned one.
  void Act();

  Offer StateOf(const LookOffer& look) const;
  std::size_t previewed() const { return previewed_; }
  LookSlot slot() const { return slot_; }

 protected:
  void OnEnable() override { Open(slot_); }

 private:
  void Refresh();

  LookSlot slot_ = LookSlot::Plates;
  std::size_t previewed_ = 0;
};

}  // namespace sr
