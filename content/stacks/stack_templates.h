#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/world.h"

namespace sr {

class GameObject;
class ParticleSystem;
class Plate;
class StackController;
class TableStack;

// One kind of plate: its body and, where the rim's alpha is above 0, a rim of its own colour.
struct PlateLook {
  const char* name;  // of its material
  Color body;
  Color rim;
  bool operator==(const PlateLook&) const = default;
};
// The plates of one look. Every set has as many kinds, so the draws that pick a plate's kind
// are the same whichever set the player wears.
using PlateSet = std::array<PlateLook, 5>;
// Porcelain in a few colours, one with a gold rim: every player's first plates.
inline constexpr PlateSet kPorcelainPlates = {{
    {"Plate White", {0.96f, 0.96f, 0.94f, 1}, {0, 0, 0, 0}},
    {"Plate Cream Gold", {0.98f, 0.93f, 0.80f, 1}, {0.93f, 0.72f, 0.20f, 1}},
    {"Plate Mint", {0.64f, 0.90f, 0.80f, 1}, {0, 0, 0, 0}},
    {"Plate Coral", {1.00f, 0.62f, 0.55f, 1}, {0, 0, 0, 0}},
    {"Plate Sky", {0.62f, 0.80f, 1.00f, 1}, {0.97f, 0.97f, 1.00f, 1}},
}};

// A template for each kind of `set`; each plate carries its Plate, a kinematic body, a thin
// box collider, its model and the sparkle a drop at a gap would show.
std::vector<Template> PlateTemplates(const PlateSet& set = kPorcelainPlates);
// Gives a plate already made the model and material of `set`'s kind `kind` (modulo five).
void RepaintPlate(Plate& plate, const PlateSet& set, std::size_t kind);

// The number that pops over a hand when plates arrive or leave: it springs up, rises, fades
// and then removes itself through its Feedback label.
Template FloatingNumberTemplate();

// The sparks over a hand when plates arrive, as a child of `parent`; they wait to be played.
ParticleSystem& AddArrivalBurst(GameObject& parent);

// Makes `object` a hand stack riding on `hand`, with the plates, the floating number and the
// arrival burst above. Place `object` under the runner's figure near that hand.
StackController& AddHandStack(GameObject& object, GameObject& hand, int startStackCount);

// Gives a gate's table (its origin at the table top) the TableStack that piles up the plates
// the gate offers, in `set`; fits the level's table furnisher.
TableStack& AddTableStack(GameObject& table, const PlateSet& set = kPorcelainPlates);

}  // namespace sr
