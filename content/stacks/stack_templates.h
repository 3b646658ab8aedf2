#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/core/world.h"

namespace sr {

class GameObject;
class ParticleSystem;
class StackController;
class TableStack;

// Porcelain plates in a few colours, one with a gold rim; each carries its Plate, a kinematic
// body, a thin box collider, its model and the sparkle a drop at a gap would show.
std::vector<Template> PlateTemplates();

// The number that pops over a hand when plates arrive or leave: it springs up, rises, fades
// and then removes itself through its Feedback label.
Template FloatingNumberTemplate();

// The sparks over a hand when plates arrive, as a child of `parent`; they wait to be played.
ParticleSystem& AddArrivalBurst(GameObject& parent);

// Makes `object` a hand stack riding on `hand`, with the plates, the floating number and the
// arrival burst above. Place `object` under the runner's figure near that hand.
StackController& AddHandStack(GameObject& object, GameObject& hand, int startStackCount);

// Gives a gate's table (its origin at the table top) the TableStack that piles up the plates
// the gate offers; fits the level's table furnisher.
TableStack& AddTableStack(GameObject& table);

}  // namespace sr
