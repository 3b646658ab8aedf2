#pragma once

#include <array>
#include <span>

#include "content/stacks/stack_templates.h"
#include "game/flow/wardrobe.h"
#include "platform/core/math.h"

namespace sr {

class World;

// The runner's clothes; skin and build stay the runner's own.
struct Outfit {
  Color shirt, trousers, shoes, hair;
};

// A look the shop sells, as any level can wear it: colours for the plates, the runner or the
// track's trim, by the slot of its offer.
struct Look {
  LookOffer offer;
  const char* name;  // as the shop shows it
  PlateSet plates{};  // a plates look
  Outfit outfit{};    // an outfit
  Color trim{};       // a trim: the border along both edges of the track
};

// Every look, each slot's free look first.
std::span<const Look> Looks();
// The same looks as the shop and the wardrobe know them, in the same order.
std::span<const LookOffer> LookOffers();
// The look an offer of LookOffers() stands for.
const Look& LookOf(const LookOffer& offer);

// The look worn in each slot.
struct WornLooks {
  const Look* plates;
  const Look* outfit;
  const Look* trim;
};
// What the player wears, from the settings store; the free looks without one.
WornLooks ReadWornLooks(World& world);

// Three colours that stand for a look on a small swatch.
std::array<Color, 3> Swatch(const Look& look);

}  // namespace sr
