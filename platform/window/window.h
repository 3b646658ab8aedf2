#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/input.h"
#include "platform/window/primary_pointer.h"

struct SDL_Window;
union SDL_Event;

namespace sr {

class World;

struct WindowOptions {
  std::string title = "Stack Run";
  int width = 540;   // window points
  int height = 960;  // window points
  bool vsync = true;
  // Multisampling of the renderer's own framebuffer on a GPU; 0: none. Software renderers
  // draw without it: four samples halve their frame rate.
  int msaaSamples = 4;
  // Ask for OpenGL ES 3.0 before OpenGL 3.3 core, as a phone would get.
  bool preferGles = false;
  // Draw into an invisible window that needs no display (SDL's offscreen driver on EGL), for
  // pictures of a headless run.
  bool offscreen = false;
};

// The desktop window: an SDL2 window with an OpenGL 3.3 core context (OpenGL ES 3.0 when that
// is all there is), and the pointer, typed text, screen size and background state it reports.
// In a browser it is the page's canvas, with WebGL 2 as OpenGL ES 3.0.
//
// Mouse and touch both drive the primary pointer; SDL's copies of one as the other are
// dropped. Positions become drawable pixels from the bottom-left.
class Window : public InputSource {
 public:
  explicit Window(WindowOptions options = {});
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window and its context; false with one sentence in `error` when it cannot
  // (no display, no OpenGL 3.3, no offscreen context).
  bool Open(std::string& error);

  // Joins a world as its first input source (attach before the UI system is made, so the UI
  // sees this frame's pointer) and keeps its screen and typed text up to date.
  void Attach(World& world);

  // Handles the events waiting in SDL; pointer and text events are applied at the next Poll.
  void PumpEvents();
  bool quitRequested() const { return quit_; }
  // Minimised or sent to the background: the loop should sleep and sound pause.
  bool paused() const { return paused_; }
  // How many times the app has gone to the background so far.
  int pauses() const { return pauses_; }
  // Called with true when the app goes to the background and false when it returns.
  void SetPauseHandler(std::function<void(bool paused)> handler) { onPause_ = std::move(handler); }

  void Poll(std::int64_t frame, Input& input) override;
  // Presents the frame, then waits until the GPU has finished the one before it: never more
  // than one frame in flight, even where presenting does not wait (offscreen drivers).
  void SwapBuffers();

  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  float dpiScale() const { return dpiScale_; }
  bool vsyncActive() const { return vsyncActive_; }
  // The display's refresh rate in hertz; 0 where it is not known.
  int refreshHz() const { return refreshHz_; }
  bool isGles() const { return gles_; }
  // Samples the renderer should draw with (see WindowOptions::msaaSamples).
  int msaaSamples() const { return samples_; }
  bool softwareRenderer() const { return software_; }
  // The platform's name and the OpenGL renderer string, e.g. "Linux llvmpipe (LLVM 15.0.6)".
  const std::string& deviceModel() const { return deviceModel_; }

  // Writes the frame drawn but not yet presented as a PNG file.
  bool SavePng(const std::string& path, std::string& error) const;

 private:
  struct TextEvent {
    bool isKey;
    int key;  // an EditKey
    std::string text;
  };

  void RefreshSize();
  void SetPaused(bool paused);
  // Background changes are taken as SDL reports them, not at the next PumpEvents: a browser
  // stops calling a hidden page, and its sound must stop with it.
  static int WatchBackground(void* window, SDL_Event* event);

  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool sdlStarted_ = false;
  World* world_ = nullptr;
  int windowWidth_ = 1, windowHeight_ = 1;
  int drawableWidth_ = 1, drawableHeight_ = 1;
  float dpiScale_ = 1;
  bool vsyncActive_ = false;
  int refreshHz_ = 0;
  bool gles_ = false;
  bool software_ = false;
  int samples_ = 0;
  void* frameFence_ = nullptr;  // the last presented frame's GPU work
  bool quit_ = false;
  bool paused_ = false;
  int pauses_ = 0;
  bool coveredByPage_ = false;  // in a browser: the page hides the game (see page.h)
  bool textInputOn_ = false;
  PrimaryPointer pointer_;
  std::string deviceModel_;
  std::function<void(bool)> onPause_;
  std::vector<TextEvent> textEvents_;
};

}  // namespace sr
