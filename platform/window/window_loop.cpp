#include "platform/window/window_loop.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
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

// One windowed run: the window, the renderer and the loop's clock, stepped one frame at a time
// by the desktop's loop or by the browser's.
class WindowRun {
 public:
  WindowRun(World& world, const WindowRunOptions& options)
      : world_(world), options_(options), started_(Clock::now()), window_(options.window) {}

  // False, with the reason said, when there is no window to play in.
  bool Open() {
    std::string error;
    if (!window_.Open(error)) return Fail(error);
    window_.Attach(world_);
    renderer_ = std::make_unique<GlRenderer>(world_, window_.isGles(), window_.msaaSamples());
    if (!renderer_->Init(error)) return Fail(error);
    renderer_->screen().SetSize(window_.drawableWidth(), window_.drawableHeight(), window_.dpiScale());
    renderer_->screen().SetDeviceModel(window_.deviceModel());
    // The renderer draws after every system the setup adds (the UI builds its list first),
    // while its services are already there for the scene the setup loads.
    world_.RemoveSystem(*renderer_);
    if (options_.setup) options_.setup(world_, window_);
    world_.AddSystem(*renderer_);
    if (options_.onPause) window_.SetPauseHandler(options_.onPause);
    pacer_.emplace(window_.refreshHz(), window_.vsyncActive());
    last_ = Clock::now();
    return true;
  }

  // Runs one frame, or waits while in the background; false once the run is over.
  bool Step() {
    if (options_.frames > 0 && frame_ >= options_.frames) return false;
    const Clock::time_point frameStart = Clock::now();
    window_.PumpEvents();
    // With no frame budget the screenshot is of one last frame drawn as the window closes.
    const bool closing = window_.quitRequested();
    if (closing && (options_.frames > 0 || options_.screenshotPath.empty())) return false;
    if (window_.paused() && !closing) {
      SleepInBackground();
      return true;
    }
    Nanos real = frame_ == 0 ? kFirstFrame : Since(last_);
    // Back from the background: the time away is not game time.
    if (window_.pauses() != pausesSeen_) real = kFirstFrame;
    pausesSeen_ = window_.pauses();
    if (options_.fixedFrame > 0) real = options_.fixedFrame;
    last_ = Clock::now();
    world_.Frame(real < kLongestFrame ? real : kLongestFrame);
    ++frame_;
    if (options_.afterFrame) options_.afterFrame(frame_);
    const bool finished = options_.finished && options_.finished();
    const bool lastFrame = closing || finished || (options_.frames > 0 && frame_ == options_.frames);
    std::string error;
    if (lastFrame && !options_.screenshotPath.empty() && !window_.SavePng(options_.screenshotPath, error))
      return Fail(error);
    window_.SwapBuffers();
    const Nanos cost = Since(last_);
    if (options_.onFrameCost) options_.onFrameCost({NanosToSeconds(cost), renderer_->drawCalls()});
    if (frame_ == 1) {
      measured_.secondsToFirstFrame = NanosToSeconds(Since(started_));
      secondFrame_ = Clock::now();
    }
    if (closing || finished) return false;
    // A run of fixed frames keeps no real time: it goes as fast as it can draw.
    if (options_.fixedFrame <= 0) RestAfter(frameStart);
    return true;
  }

  int Finish(WindowRunStats* stats) {
    measured_.frames = frame_;
    measured_.lastDrawCalls = renderer_ ? renderer_->drawCalls() : 0;
    if (frame_ > 1) measured_.meanFrameSeconds = NanosToSeconds(Since(secondFrame_)) / (frame_ - 1);
    if (stats) *stats = measured_;
    return status_;
  }

 private:
  bool Fail(const std::string& sentence) {
    std::fprintf(stderr, "stackrun: %s\n", sentence.c_str());
    status_ = 1;
    return false;
  }

  // A browser paces the frames it calls for, and stops calling while the page is hidden.
  void SleepInBackground() {
#ifndef __EMSCRIPTEN__
    SDL_Delay(50);
#endif
  }

  void RestAfter([[maybe_unused]] Clock::time_point frameStart) {
#ifndef __EMSCRIPTEN__
    const auto sinceEpoch = [](Clock::time_point t) {
      return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
    };
    if (const Nanos rest = pacer_->SleepAfter(sinceEpoch(frameStart), sinceEpoch(Clock::now())); rest > 0)
      std::this_thread::sleep_for(std::chrono::nanoseconds(rest));
#endif
  }

  World& world_;
  const WindowRunOptions& options_;
  Clock::time_point started_;
  Window window_;
  std::unique_ptr<GlRenderer> renderer_;
  std::optional<FramePacer> pacer_;
  WindowRunStats measured_;
  Clock::time_point last_{};
  Clock::time_point secondFrame_{};
  int pausesSeen_ = 0;
  std::int64_t frame_ = 0;
  int status_ = 0;
};

}  // namespace

#ifdef __EMSCRIPTEN__

// The browser calls each frame; the run, like the page, never ends, so it lives on the heap
// and this call does not return.
int RunWindowed(World& world, const WindowRunOptions& options, WindowRunStats*) {
  auto* run = new WindowRun(world, *new WindowRunOptions(options));
  if (!run->Open()) return run->Finish(nullptr);
  emscripten_set_main_loop_arg([](void* run) { static_cast<WindowRun*>(run)->Step(); }, run, 0, true);
  return 0;
}

#else

int RunWindowed(World& world, const WindowRunOptions& options, WindowRunStats* stats) {
  WindowRun run(world, options);
  if (run.Open())
    while (run.Step()) {
    }
  return run.Finish(stats);
}

#endif

}  // namespace sr
