/*
 * Gathers pointer events into per-frame state: presses, releases and drag last until BeginFrame,
 * while position and the held flag carry over.
 */
#include "platform/core/input.h"

namespace sr {

float Input::Axis(std::string_view name) const {
  // On a 540-pixel-wide screen, a 270-pixel drag reads 5.
  if (name == "Mouse X") return screen_.x > 0 ? dragX_ / screen_.x * kDragAxisPerScreenWidth : 0;
  return 0;
}

void Input::PointerDown(Vec2 position) {
  position_ = position;
  held_ = true;
  wentDown_ = true;
}

void Input::PointerMove(Vec2 position) {
  if (held_) dragX_ += position.x - position_.x;
  position_ = position;
}

void Input::PointerUp(Vec2 position) {
  PointerMove(position);
  held_ = false;
  wentUp_ = true;
}

void Input::BeginFrame() {
  wentDown_ = false;
  wentUp_ = false;
  dragX_ = 0;
}

}  // namespace sr
