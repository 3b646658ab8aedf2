#pragma once

namespace sr {

class Random;
class StackController;

// A hand that lets go: the plates it still holds leave their slots and fall, each a little its
// own way so that the stack comes apart. Onto the track they tumble forward with the runner;
// into the water they sink through it where they are, like the plates a gap takes.
void LetGo(StackController* hand, Random& random, bool intoTheWater);

}  // namespace sr
