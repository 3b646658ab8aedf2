#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/time.h"
#include "platform/window/window.h"

namespace sr {

class World;
class GlRenderer;

// What one presented frame cost.
struct FrameCost {
  double seconds = 0;  // the frame's work and its present, before any pacing sleep
  int drawCalls = 0;
};

struct WindowRunOptions {
  WindowOptions window;
  // Frames to run; 0 runs until the window is closed.
  std::int64_t frames = 0;
  // Game time of every frame, for runs that must repeat exactly; 0: the real time each took.
  Nanos fixedFrame = 0;
  // Asked after each frame: true ends the run there, as the last frame of a budget would.
  std::function<bool()> finished;
  // Saved after the last frame of the frame budget, or of the run when the window is closed.
  std::string screenshotPath;
  // Called once the window is open and attached and the renderer's services (screen, render
  // settings) exist: create the UI system and other systems here, so they poll after the
  // window and build their draw lists before the renderer draws; load the first scene.
  std::function<void(World&, Window&)> setup;
  // Called after each frame is drawn, before it is presented.
  std::function<void(std::int64_t frame)> afterFrame;
  // Called with true when the app goes to the background and false when it returns.
  std::function<void(bool paused)> onPause;
  // Called after each frame is presented with what it cost.
  std::function<void(const FrameCost&)> onFrameCost;
};

// What a windowed run measured.
struct WindowRunStats {
  std::int64_t frames = 0;
  double secondsToFirstFrame = 0;  // from the call until the first frame was presented
  double meanFrameSeconds = 0;     // presented frames after the first
  int lastDrawCalls = 0;
};

// Opens the window, runs the world in it in real time until the frame budget is spent or the
// window is closed (or `finished` says so), and saves the screenshot. Each frame lasts the
// real time since the last one (at most 0.25 s, so a stall does not leap the game forward),
// or `fixedFrame`; while the app is in the background the loop sleeps and game time stands
// still. Where vsync does not hold the loop to the display's refresh rate (60 Hz where
// unknown), it sleeps out the rest of each frame, except in a run of fixed frames. Returns
// the exit status: 0, or 1 with one sentence on stderr when there is no display or the
// picture cannot be saved.
int RunWindowed(World& world, const WindowRunOptions& options, WindowRunStats* stats = nullptr);

}  // namespace sr
