/*
 * Merges mouse and finger input into one queue of down, move and up events, in drawable pixels
 * with y measured from the bottom edge. One press is held at a time, and held_, byFinger_ and
 * finger_ decide whose events may continue or end it. Take replays the queue into an Input in
 * arrival order.
 */
#include "platform/window/primary_pointer.h"

namespace sr {

void PrimaryPointer::SetSizes(Vec2 windowPoints, Vec2 drawablePixels) {
  // At least 1 x 1, so FromPoints cannot divide by zero.
  window_ = glm::max(windowPoints, Vec2(1, 1));
  drawable_ = glm::max(drawablePixels, Vec2(1, 1));
}

Vec2 PrimaryPointer::FromPoints(Vec2 points) const {
  const Vec2 scale = drawable_ / window_;
  // With an 800 x 600 window and a 1600 x 1200 drawable, (100, 50) becomes (200, 1100).
  return {points.x * scale.x, drawable_.y - points.y * scale.y};
}

Vec2 PrimaryPointer::FromFraction(Vec2 fraction) const {
  return {fraction.x * drawable_.x, (1 - fraction.y) * drawable_.y};
}

void PrimaryPointer::Push(Event::Kind kind, Vec2 position) {
  last_ = position;
  events_.push_back({kind, position});
}

void PrimaryPointer::MouseDown(Vec2 points, bool synthetic) {
  if (synthetic || held_) return;
  held_ = true;
  byFinger_ = false;
  Push(Event::Down, FromPoints(points));
}

void PrimaryPointer::MouseMove(Vec2 points, bool synthetic) {
  // Moves with nothing held still pass; a finger's press blocks them.
  if (synthetic || (held_ && byFinger_)) return;
  Push(Event::Move, FromPoints(points));
}

void PrimaryPointer::MouseUp(Vec2 points, bool synthetic) {
  if (synthetic || !held_ || byFinger_) return;
  held_ = false;
  Push(Event::Up, FromPoints(points));
}

void PrimaryPointer::FingerDown(std::int64_t finger, Vec2 fraction, bool synthetic) {
  if (synthetic || held_) return;
  held_ = true;
  byFinger_ = true;
  finger_ = finger;
  Push(Event::Down, FromFraction(fraction));
}

void PrimaryPointer::FingerMove(std::int64_t finger, Vec2 fraction, bool synthetic) {
  if (synthetic || !held_ || !byFinger_ || finger != finger_) return;
  Push(Event::Move, FromFraction(fraction));
}

void PrimaryPointer::FingerUp(std::int64_t finger, Vec2 fraction, bool synthetic) {
  // Another finger lifting must not end this press.
  if (synthetic || !held_ || !byFinger_ || finger != finger_) return;
  held_ = false;
  byFinger_ = false;
  Push(Event::Up, FromFraction(fraction));
}

void PrimaryPointer::Release() {
  if (!held_) return;
  held_ = false;
  byFinger_ = false;
  // Closes the open Down at the last queued position, as no new one is given.
  Push(Event::Up, last_);
}

void PrimaryPointer::Take(Input& input) {
  for (const Event& e : events_) {
    switch (e.kind) {
      case Event::Down: input.PointerDown(e.position); break;
      case Event::Move: input.PointerMove(e.position); break;
      case Event::Up: input.PointerUp(e.position); break;
    }
  }
  events_.clear();
}

}  // namespace sr
