#pragma once

namespace sr {

class World;
class TextMesh;

// The showcase's screen UI: a title, a button that fires the burst, a slider that sets how
// far the stacks sway, and an input field whose text the world label shows.
void BuildShowcaseUi(World& world, TextMesh* label);

}  // namespace sr
