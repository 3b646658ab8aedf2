#pragma once

#include "content/looks/looks.h"

namespace sr {

class GameObject;
class World;

// Puts the worn looks on a level as built: the plates in the hands, on the tables still to
// fill and in every flight to come, the runner's clothes, and the border along the track.
// For a level just built (before its first frame) and whenever the player wears another look.
// Plates already piled on a gate's table keep their kind: the gate colours them anyway.
void WearLooks(World& world, GameObject& runner, GameObject& border, const WornLooks& worn);

}  // namespace sr
