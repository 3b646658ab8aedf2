#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/input.h"

namespace sr {

// Turns the window's mouse and touch events into the one primary pointer the game reads.
// Positions arrive in window points from the top-left (mouse) or as 0 ... 1 fractions of the
// window (touch) and leave as drawable pixels from the bottom-left. The first finger down
// owns the pointer until it lifts; other fingers, and the mouse meanwhile, are ignored. SDL's
// copies of touches as mouse events (and of the mouse as touches) are dropped by the caller
// passing `synthetic`.
class PrimaryPointer {
 public:
  struct Event {
    enum Kind { Down, Move, Up } kind;
    Vec2 position;  // drawable pixels from the bottom-left
  };

  // The window's size in points and its drawable size in pixels.
  void SetSizes(Vec2 windowPoints, Vec2 drawablePixels);

  void MouseDown(Vec2 points, bool synthetic);
  void MouseMove(Vec2 points, bool synthetic);
  void MouseUp(Vec2 points, bool synthetic);
  void FingerDown(std::int64_t finger, Vec2 fraction, bool synthetic);
  void FingerMove(std::int64_t finger, Vec2 fraction, bool synthetic);
  void FingerUp(std::int64_t finger, Vec2 fraction, bool synthetic);
  // The app left the foreground: a pointer still held is released where it last was.
  void Release();

  bool held() const { return held_; }
  // Feeds the events since the last Take, oldest first, to the input.
  void Take(Input& input);

 private:
  Vec2 FromPoints(Vec2 points) const;
  Vec2 FromFraction(Vec2 fraction) const;
  void Push(Event::Kind kind, Vec2 position);

  Vec2 window_{1, 1};
  Vec2 drawable_{1, 1};
  bool held_ = false;
  bool byFinger_ = false;
  std::int64_t finger_ = 0;
  Vec2 last_{0, 0};
  std::vector<Event> events_;
};

}  // namespace sr
