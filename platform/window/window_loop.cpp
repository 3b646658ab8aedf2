#include "platform/window/window_loop.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/core/world.h"
#include "platform/window/frame_pacer.h"
#include "platform/window/gl_renderer.h"

namespace sr {

namespace {

using Clock = std::chrono::steady_clock;

constexpr Nanos kLongestFrame = 250'000'000;
constexpr Nanos kFirstFrame = 16'666'667;

Nanos Since(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
}

}  // namespace

int RunWindowed(World& world, const WindowRunOptions& options, WindowRunStats* stats) {
  const Clock::time_point started = Clock::now();
  Window window(options.window);
  std::string error;
  if (!window.Open(error)) {
    std::fprintf(stderr, "stackrun: %s\n", error.c_str());
    return 1;
  }
  window.Attach(world);
  GlRenderer renderer(world, window.isGles(), window.msaaSamples());
  if (!renderer.Init(error)) {
    std::fprintf(stderr, "stackrun: %s\n", error.c_str());
    return 1;
  }
  renderer.screen().SetSize(window.drawableWidth(), window.drawableHeight(), window.dpiScale());
  renderer.screen().SetDeviceModel(window.deviceModel());
  // The renderer draws after every system the setup adds (the UI builds its list first),
  // while its services are already there for the scene the setup loads.
  world.RemoveSystem(renderer);
  if (options.setup) options.setup(world, window);
  world.AddSystem(renderer);
  if (options.onPause) window.SetPauseHandler(options.onPause);

  FramePacer pacer(window.refreshHz(), window.vsyncActive());
  WindowRunStats measured;
  Clock::time_point last = Clock::now();
  Clock::time_point secondFrame{};
  bool wasPaused = false;
  std::int64_t frame = 0;
  while (options.frames <= 0 || frame < options.frames) {
    window.PumpEvents();
    // With no frame budget the screenshot is of one last frame drawn as the window closes.
    const bool closing = window.quitRequested();
    if (closing && (options.frames > 0 || options.screenshotPath.empty())) break;
    if (window.paused() && !closing) {
      wasPaused = true;
      SDL_Delay(50);
      continue;
    }
    Nanos real = frame == 0 ? kFirstFrame : Since(last);
    // Back from the background: the time away is not game time.
    if (wasPaused) real = kFirstFrame;
    if (options.fixedFrame > 0) real = options.fixedFrame;
    wasPaused = false;
    last = Clock::now();
    world.Frame(real < kLongestFrame ? real : kLongestFrame);
    ++frame;
    if (options.afterFrame) options.afterFrame(frame);
    const bool finished = options.finished && options.finished();
    const bool lastFrame = closing || finished || (options.frames > 0 && frame == options.frames);
    if (lastFrame && !options.screenshotPath.empty() &&
        !window.SavePng(options.screenshotPath, error)) {
      std::fprintf(stderr, "stackrun: %s\n", error.c_str());
      return 1;
    }
    window.SwapBuffers();
    const Nanos cost = Since(last);
    if (options.onFrameCost) options.onFrameCost({NanosToSeconds(cost), renderer.drawCalls()});
    if (frame == 1) {
      measured.secondsToFirstFrame = NanosToSeconds(Since(started));
      secondFrame = Clock::now();
    }
    if (closing || finished) break;
    // A run of fixed frames keeps no real time: it goes as fast as it can draw.
    if (options.fixedFrame > 0) continue;
    if (const Nanos rest = pacer.SleepAfter(cost); rest > 0)
      std::this_thread::sleep_for(std::chrono::nanoseconds(rest));
  }
  measured.frames = frame;
  measured.lastDrawCalls = renderer.drawCalls();
  if (frame > 1) measured.meanFrameSeconds = NanosToSeconds(Since(secondFrame)) / (frame - 1);
  if (stats) *stats = measured;
  return 0;
}

}  // namespace sr
