/*
 * Replays scripted mouse and touch sessions through a PrimaryPointer and checks what one frame of
 * Input reports afterwards. Each table row holds the steps and the expected outcome; the test body
 * sends the steps to the pointer, begins a frame, hands the result over with Take and compares.
 * Since a whole session lands in one frame, a row that presses and releases expects both edges at
 * once, with the pointer no longer held.
 */
#include "platform/window/primary_pointer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "platform/testing/case_name.h"

namespace sr {
namespace {

// One step of a touch-screen or mouse session, as the window reports it.
struct Step {
  enum Kind { MouseDown, MouseMove, MouseUp, FingerDown, FingerMove, FingerUp, Release } kind;
  Vec2 at;  // window points from the top-left (mouse) or window fractions (finger)
  // Marks an event that copies one from the other kind of device; the rows expect such copies to
  // change nothing.
  bool synthetic = false;
  // Read for finger steps only. The default lets rows with a single finger leave it out.
  std::int64_t finger = 1;
};

struct PointerCase {
  const char* name;
  std::vector<Step> steps;
  bool held;
  bool wentDown;
  bool wentUp;
  Vec2 position;  // drawable pixels from the bottom-left
  // Sideways travel while the pointer is held. Movement before the press does not count: the drag
  // row first moves the mouse to x 10, presses at 100 and ends at 150, which is 50 points or 100
  // pixels.
  float dragPixels;
};
// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const PointerCase& c, std::ostream* os) { *os << c.name; }

class PrimaryPointerSession : public ::testing::TestWithParam<PointerCase> {};

// A 540x960-point window on a display with two pixels per point.
TEST_P(PrimaryPointerSession, DrivesTheInputAsOnePointer) {
  const PointerCase& c = GetParam();
  PrimaryPointer pointer;
  pointer.SetSizes({540, 960}, {1080, 1920});
  for (const Step& s : c.steps) {
    switch (s.kind) {
      case Step::MouseDown: pointer.MouseDown(s.at, s.synthetic); break;
      case Step::MouseMove: pointer.MouseMove(s.at, s.synthetic); break;
      case Step::MouseUp: pointer.MouseUp(s.at, s.synthetic); break;
      case Step::FingerDown: pointer.FingerDown(s.finger, s.at, s.synthetic); break;
      case Step::FingerMove: pointer.FingerMove(s.finger, s.at, s.synthetic); break;
      case Step::FingerUp: pointer.FingerUp(s.finger, s.at, s.synthetic); break;
      case Step::Release: pointer.Release(); break;
    }
  }
  Input input;
  input.SetScreenSize({1080, 1920});
  input.BeginFrame();
  pointer.Take(input);
  EXPECT_EQ(input.PointerHeld(), c.held) << c.name;
  EXPECT_EQ(input.PointerWentDown(), c.wentDown) << c.name;
  EXPECT_EQ(input.PointerWentUp(), c.wentUp) << c.name;
  EXPECT_EQ(input.PointerPosition(), c.position) << c.name;
  // The axis is measured against the screen width, so 100 pixels of drag on this 1080-pixel screen
  // read as 100/1080 of kDragAxisPerScreenWidth.
  EXPECT_FLOAT_EQ(input.Axis("Mouse X"), c.dragPixels / 1080 * Input::kDragAxisPerScreenWidth) << c.name;
  EXPECT_EQ(pointer.held(), c.held) << c.name;
}

using S = Step;
// Positions are doubled from points and flipped vertically: a mouse at (100, 200) gives x 200 and
// y 1920 - 400 = 1520. Fractions scale by the drawable size instead: (0.75, 0.25) gives x 810 and
// y 0.75 * 1920 = 1440.
const PointerCase kPointerCases[] = {
    {"mouse press turns top-left points into bottom-left pixels",
     {{S::MouseDown, {100, 200}}}, true, true, false, {200, 1520}, 0},
    {"mouse drag moves the drag axis while held",
     {{S::MouseMove, {10, 10}}, {S::MouseDown, {100, 480}}, {S::MouseMove, {150, 480}}},
     true, true, false, {300, 960}, 100},
    {"mouse release ends the press",
     {{S::MouseDown, {100, 480}}, {S::MouseUp, {120, 480}}}, false, true, true, {240, 960}, 40},
    {"touch drives the pointer in window fractions",
     {{S::FingerDown, {0.5f, 0.25f}}, {S::FingerMove, {0.75f, 0.25f}}},
     true, true, false, {810, 1440}, 270},
    {"the mouse copy of a touch is dropped",
     {{S::FingerDown, {0.5f, 0.5f}}, {S::MouseDown, {270, 480}, true}, {S::MouseMove, {400, 480}, true},
      {S::FingerUp, {0.5f, 0.5f}}, {S::MouseUp, {270, 480}, true}},
     false, true, true, {540, 960}, 0},
    {"the touch copy of the mouse is dropped",
     {{S::MouseDown, {270, 480}}, {S::FingerDown, {0.9f, 0.9f}, true}, {S::FingerUp, {0.9f, 0.9f}, true}},
     true, true, false, {540, 960}, 0},
    {"a second finger does not take over",
     {{S::FingerDown, {0.5f, 0.5f}, false, 1}, {S::FingerDown, {0.1f, 0.1f}, false, 2},
      {S::FingerMove, {0.2f, 0.1f}, false, 2}, {S::FingerUp, {0.1f, 0.1f}, false, 2}},
     true, true, false, {540, 960}, 0},
    {"the mouse is ignored while a finger holds the pointer",
     {{S::FingerDown, {0.5f, 0.5f}}, {S::MouseMove, {0, 0}}, {S::MouseUp, {0, 0}}},
     true, true, false, {540, 960}, 0},
    {"going to the background releases a held pointer where it was",
     {{S::FingerDown, {0.5f, 0.5f}}, {S::FingerMove, {0.6f, 0.5f}}, {S::Release, {}}},
     false, true, true, {648, 960}, 108},
    {"a release with nothing held does nothing",
     {{S::Release, {}}}, false, false, false, {0, 0}, 0},
};
// The names contain spaces, which GoogleTest does not accept in a test name, so they go through
// CaseName first.
INSTANTIATE_TEST_SUITE_P(Window, PrimaryPointerSession, ::testing::ValuesIn(kPointerCases),
                         [](const auto& info) { return CaseName(info.param.name); });

}  // namespace
}  // namespace sr
