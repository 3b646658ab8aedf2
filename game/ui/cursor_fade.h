#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace sr {

class SpriteRenderer;

// Fades the hand cursor's picture while a finger holds still on the screen, so it does not
// stand over the runner and the gates ahead, and brings it back as soon as the finger moves.
class CursorFade : public Component {
 public:
  Ref<SpriteRenderer> picture;
  float stillSeconds = 0.5f;   // of a held, unmoving finger before the hand fades
  float stillPixels = 4;       // movement per frame below which a finger counts as still
  float fadedAlpha = 0.25f;    // the hand's opacity once faded
  float fadePerSecond = 2;     // opacity lost per second while fading
  float returnPerSecond = 8;   // opacity regained per second once the finger moves

 protected:
  void OnTick() override;

 private:
  Vec2 lastPointer_{0, 0};
  float heldStill_ = 0;  // seconds the finger has held still
};

}  // namespace sr
