#pragma once

namespace sr {

class ClipLibrary;
class World;

// The moving half of the showcase: a figure that runs and dances, balls that fall and land on
// a pad that flashes and chimes as each one enters it, and the music. `clips` may be null:
// then it is all silent.
void BuildShowcaseMotion(World& world, const ClipLibrary* clips);

}  // namespace sr
