/*
 * Holds a fixed table of looks and answers queries about it: all looks, their offers, the look
 * behind an offer, the looks being worn and the colours for a swatch. The offers are copied once
 * from the table in the same order, so an offer's position leads back to its look. ReadWornLooks
 * relies on that link when there is a settings store, and searches the table directly when there
 * is none.
 */
#include "content/looks/looks.h"

#include <vector>

#include "platform/core/world.h"
#include "platform/store/settings_store.h"

namespace sr {
namespace {

// Zero alpha means no rim: the plate builder adds a rim to the mesh only when its alpha is above
// 0.
constexpr Color kNoRim{0, 0, 0, 0};
constexpr Color kGoldRim{0.93f, 0.72f, 0.20f, 1};
constexpr Color kSilverRim{0.86f, 0.88f, 0.92f, 1};
constexpr Color kDarkHair{0.25f, 0.16f, 0.10f, 1};

constexpr PlateSet kGoldRimPlates = {{
    {"Plate Ivory Gold", {0.99f, 0.97f, 0.90f, 1}, kGoldRim},
    {"Plate White Gold", {0.97f, 0.97f, 0.96f, 1}, kGoldRim},
    {"Plate Cream Gold", {0.98f, 0.93f, 0.80f, 1}, kGoldRim},
    {"Plate Butter Gold", {1.00f, 0.90f, 0.62f, 1}, kGoldRim},
    {"Plate Gilt", {0.95f, 0.78f, 0.35f, 1}, {0.99f, 0.97f, 0.90f, 1}},
}};

constexpr PlateSet kNeonPlates = {{
    {"Plate Neon Pink", {1.00f, 0.27f, 0.62f, 1}, kNoRim},
    {"Plate Neon Lime", {0.58f, 1.00f, 0.25f, 1}, kNoRim},
    {"Plate Neon Cyan", {0.20f, 0.93f, 1.00f, 1}, kNoRim},
    {"Plate Neon Violet", {0.66f, 0.38f, 1.00f, 1}, kNoRim},
    {"Plate Neon Yellow", {1.00f, 0.92f, 0.20f, 1}, kNoRim},
}};

constexpr PlateSet kMidnightPlates = {{
    {"Plate Navy", {0.13f, 0.18f, 0.40f, 1}, kSilverRim},
    {"Plate Charcoal", {0.20f, 0.20f, 0.24f, 1}, kGoldRim},
    {"Plate Plum", {0.34f, 0.16f, 0.48f, 1}, kSilverRim},
    {"Plate Deep Teal", {0.06f, 0.32f, 0.38f, 1}, kNoRim},
    {"Plate Ink", {0.08f, 0.10f, 0.22f, 1}, kGoldRim},
}};

// Each row fills just the field its slot calls for and leaves the others at their defaults, so
// check the slot before reading one. Keep a row priced 0 in each slot, since ReadWornLooks falls
// back on it.
constexpr Look kLooks[] = {
    {.offer = {"porcelain", LookSlot::Plates, 0}, .name = "Porcelain", .plates = kPorcelainPlates},
    {.offer = {"gold_rim", LookSlot::Plates, 200}, .name = "Gold Rim", .plates = kGoldRimPlates},
    {.offer = {"neon", LookSlot::Plates, 400}, .name = "Neon", .plates = kNeonPlates},
    {.offer = {"midnight", LookSlot::Plates, 700}, .name = "Midnight", .plates = kMidnightPlates},

    {.offer = {"red_tee", LookSlot::Outfit, 0},
     .name = "Red Tee",
     .outfit = {{0.98f, 0.36f, 0.32f, 1}, {0.15f, 0.18f, 0.28f, 1}, {0.10f, 0.10f, 0.10f, 1},
                kDarkHair}},
    {.offer = {"chef", LookSlot::Outfit, 150},
     .name = "Chef",
     .outfit = {{0.97f, 0.97f, 0.97f, 1}, {0.22f, 0.22f, 0.25f, 1}, {0.08f, 0.08f, 0.08f, 1},
                kDarkHair}},
    {.offer = {"ocean", LookSlot::Outfit, 350},
     .name = "Ocean",
     .outfit = {{0.15f, 0.55f, 0.95f, 1}, {0.93f, 0.95f, 0.97f, 1}, {0.98f, 0.98f, 0.98f, 1},
                {0.95f, 0.80f, 0.35f, 1}}},
    {.offer = {"royal", LookSlot::Outfit, 600},
     .name = "Royal",
     .outfit = {{1.00f, 0.78f, 0.15f, 1}, {0.42f, 0.18f, 0.62f, 1}, {0.62f, 0.10f, 0.22f, 1},
                {0.12f, 0.09f, 0.07f, 1}}},

    {.offer = {"candy", LookSlot::Trim, 0}, .name = "Candy", .trim = {1.00f, 0.45f, 0.60f, 1}},
    {.offer = {"mint", LookSlot::Trim, 120}, .name = "Mint", .trim = {0.25f, 0.85f, 0.62f, 1}},
    {.offer = {"sunset", LookSlot::Trim, 250}, .name = "Sunset", .trim = {1.00f, 0.52f, 0.12f, 1}},
    {.offer = {"gilded", LookSlot::Trim, 500}, .name = "Gilded", .trim = {1.00f, 0.80f, 0.18f, 1}},
};

}  // namespace

std::span<const Look> Looks() {
  return kLooks;
}

std::span<const LookOffer> LookOffers() {
  // Built on the first call and never changed after, so the addresses LookOf depends on stay
  // valid.
  static const std::vector<LookOffer> offers = [] {
    std::vector<LookOffer> made;
    for (const Look& look : kLooks) made.push_back(look.offer);
    return made;
  }();
  return offers;
}

const Look& LookOf(const LookOffer& offer) {
  const std::span<const LookOffer> offers = LookOffers();
  // The index comes from the offer's address, not its id, so pass an element of LookOffers()
  // itself and not a copy. The sixth offer, "chef", gives 5 and so kLooks[5].
  const std::size_t index = static_cast<std::size_t>(&offer - offers.data());
  return kLooks[index < offers.size() ? index : 0];
}

WornLooks ReadWornLooks(World& world) {
  SettingsStore* store = world.Service<SettingsStore>();
  auto worn = [&](LookSlot slot) -> const Look* {
    if (store) return &LookOf(Wardrobe(*store, world.log(), LookOffers()).Worn(slot));
    // Without a store this picks Porcelain, Red Tee and Candy.
    for (const Look& look : kLooks)
      if (look.offer.slot == slot && look.offer.price == 0) return &look;
    return &kLooks[0];
  };
  return {worn(LookSlot::Plates), worn(LookSlot::Outfit), worn(LookSlot::Trim)};
}

std::array<Color, 3> Swatch(const Look& look) {
  switch (look.offer.slot) {
    case LookSlot::Plates:
      // Every other plate of the five: for Neon, the pink, cyan and yellow bodies. Rims are left
      // out.
      return {look.plates[0].body, look.plates[2].body, look.plates[4].body};
    case LookSlot::Outfit:
      return {look.outfit.shirt, look.outfit.trousers, look.outfit.shoes};
    case LookSlot::Trim:
      // A trim has a single colour, so white separates its two bands.
      return {look.trim, {1, 1, 1, 1}, look.trim};
  }
  return {};
}

}  // namespace sr
