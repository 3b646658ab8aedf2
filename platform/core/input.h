#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/math.h"

namespace sr {

class Input;

// Anything that feeds pointer events into a frame: the window, a script, a test.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Called at the start of each frame, numbered from 1.
  virtual void Poll(std::int64_t frame, Input& input) = 0;
};

// The primary pointer (mouse or the first finger) and the drag axis, as seen this frame.
// Positions are pixels from the bottom-left corner of the screen.
class Input {
 public:
  // "Mouse X" units in one swipe across the full width of the screen, on any screen.
  static constexpr float kDragAxisPerScreenWidth = 10.0f;

  bool PointerHeld() const { return held_; }
  bool PointerWentDown() const { return wentDown_; }
  bool PointerWentUp() const { return wentUp_; }
  Vec2 PointerPosition() const { return position_; }
  // "Mouse X": the pointer's horizontal movement this frame, positive to the right.
  float Axis(std::string_view name) const;

  Vec2 screenSize() const { return screen_; }
  void SetScreenSize(Vec2 pixels) { screen_ = pixels; }

  // Event feed, from input sources.
  void PointerDown(Vec2 position);
  void PointerMove(Vec2 position);
  void PointerUp(Vec2 position);
  // The interface took this frame's press (it landed on one of its graphics): from then on
  // the press does not count as going down, so gameplay never reacts to a tap on a control.
  void ClaimPress() { wentDown_ = false; }

  // Frame loop: forgets the last frame's presses, releases and movement.
  void BeginFrame();

 private:
  Vec2 screen_{540, 960};
  Vec2 position_{0, 0};
  float dragX_ = 0;  // pixels moved this frame
  bool held_ = false;
  bool wentDown_ = false;
  bool wentUp_ = false;
};

}  // namespace sr
