#pragma once

#include <string>

#include "platform/render/drawable.h"
#include "platform/core/math.h"

namespace sr {

// A picture from the sprite atlas drawn on a quad at its scene object's transform, facing
// the object's -z (a camera looking along +z sees its front).
class SpriteRenderer : public Drawable {
 public:
  SpriteRenderer() : Drawable(Kind::Sprite) {}
  std::string sprite;   // name in the UI's sprite atlas; empty or unknown draws nothing
  Color color{1, 1, 1, 1};
  float pixelsPerUnit = 100;  // sprite pixels per world unit
  // Turn towards the main camera every frame.
  bool billboard = false;
};

}  // namespace sr
