#include "platform/window/window.h"

#include "platform/window/gl_api.h"
#include <stb/stb_image_write.h>

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>

#include "platform/window/page.h"
#endif

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/core/output_file.h"
#include "platform/core/printable.h"
#include "platform/core/world.h"
#include "platform/render/screen.h"
#include "platform/ui/text_input_feed.h"
#include "platform/window/gl_renderer.h"
#include "platform/window/raster_threads.h"

namespace sr {

namespace {

#ifdef __EMSCRIPTEN__
constexpr bool kInBrowser = true;  // WebGL 2: OpenGL ES 3.0, presented by the browser
double BrowserPixelRatio() { return emscripten_get_device_pixel_ratio(); }
#else
constexpr bool kInBrowser = false;
double BrowserPixelRatio() { return 1; }
#endif

// Looks for the name anywhere in the renderer string, since drivers add versions and other details
// around it. A match turns multisampling off and has the rasteriser's threads placed in Open.
bool IsSoftware(const std::string& renderer) {
  for (const char* name : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
    if (renderer.find(name) != std::string::npos) return true;
  return false;
}

std::string SdlError() {
  const char* e = SDL_GetError();
  // SDL reports an empty string when it has recorded no error, which would leave a gap in the
  // sentence shown to the player.
  return e && *e ? e : "unknown error";
}

constexpr const char* kNoDisplay =
    "Cannot open a window because no display is available; run with --headless to play "
    "without one.";

std::string NoOffscreenContext(const std::string& why) {
  return "Cannot save a picture of a headless run because this machine has no offscreen "
         "OpenGL context (" +
         why + ").";
}

// A variable that is set but empty counts as not set.
bool IsSet(const char* name) {
  const char* value = SDL_getenv(name);
  return value && *value;
}

// SDL tries every display driver it has, and libwayland prints its own complaint when it has
// no runtime folder. Offer SDL only the drivers this environment can serve; false when it
// serves none. A driver the player chose is left alone.
bool ChooseDisplayDriver() {
  // In a browser the page is the display.
  if (kInBrowser || IsSet("SDL_VIDEODRIVER")) return true;
  const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
  std::error_code ignored;
  const char* waylandDisplay = SDL_getenv("WAYLAND_DISPLAY");
  // An absolute WAYLAND_DISPLAY names its socket outright; any other name is looked up inside the
  // runtime folder, so that folder has to exist.
  const bool wayland = (waylandDisplay && waylandDisplay[0] == '/') ||
                       (runtime && *runtime && std::filesystem::is_directory(runtime, ignored));
  const bool x11 = IsSet("DISPLAY");
  // The hint is given only when exactly one of the two can work. With both, SDL chooses by its own
  // order; with neither, no hint is set and the caller gets false.
  if (wayland != x11) SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland ? "wayland" : "x11");
  return wayland || x11;
}

}  // namespace

Window::Window(WindowOptions options) : options_(std::move(options)) {}

Window::~Window() {
  // The watch holds a pointer to this object, so it goes first. The fence belongs to the context
  // and the context was made for the window, so they are released in that order, before the video
  // subsystem stops.
  if (sdlStarted_) SDL_DelEventWatch(&Window::WatchBackground, this);
  if (frameFence_) glDeleteSync(static_cast<GLsync>(frameFence_));
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Open(std::string& error) {
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (options_.offscreen) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  } else if (!ChooseDisplayDriver()) {
    error = kNoDisplay;
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = options_.offscreen ? NoOffscreenContext(SdlError())
                               : "Cannot open a window because no display is available (" +
                                     SdlError() + "); run with --headless to play without one.";
    return false;
  }
  sdlStarted_ = true;
  // With no display SDL falls back to drivers that show nothing; take them only when asked.
  const char* driver = options_.offscreen ? nullptr : SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && (!asked || !*asked) &&
      (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
    error = kNoDisplay;
    return false;
  }

  // OpenGL 3.3 core first, OpenGL ES 3.0 where that is all there is. The window's own
  // framebuffer is single-sampled: the renderer multisamples its own.
  std::string lastError;
  const bool glesFirst = options_.preferGles || kInBrowser;
  const bool order[] = {glesFirst, !glesFirst};
  for (const bool gles : order) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // No alpha: a compositor would see through it. The renderer keeps its own framebuffer.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    // A window large enough to have its scene drawn scaled leaves the depth to the scene's
    // own target: without one, a software rasteriser copies that target over it twice as fast.
    const bool sceneScaled = SceneScalePercent(options_.width, options_.height) < 100;
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, sceneScaled ? 0 : 24);
    // A browser resolves the page's canvas itself, and cheaply on a phone's tiled GPU; WebGL
    // cannot resolve our multisampled framebuffer into a canvas without alpha.
    // Past two device pixels per point the edges are fine enough without.
    if (kInBrowser && options_.msaaSamples > 0 && BrowserPixelRatio() < 2) {
      SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
      SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, options_.msaaSamples);
    }
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.width, options_.height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      lastError = SdlError();
      continue;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (context_) {
      gles_ = gles;
      break;
    }
    lastError = SdlError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
  }
  if (!window_ || !context_) {
    if (kInBrowser)
      error = "Cannot draw the game because the browser gives it no WebGL 2 (" + lastError + ").";
    else
      error = options_.offscreen ? NoOffscreenContext(lastError)
                                 : "Cannot open a window with OpenGL 3.3 (" + lastError +
                                       "); run with --headless to play without one.";
    return false;
  }
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  SDL_AddEventWatch(&Window::WatchBackground, this);
  vsyncActive_ = options_.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!options_.vsync) SDL_GL_SetSwapInterval(0);
  SDL_DisplayMode mode{};
  if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &mode) == 0)
    refreshHz_ = mode.refresh_rate;
  // Text input stays off until a field takes focus (it would open a phone's keyboard).
  SDL_StopTextInput();

  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string rendererName = renderer ? renderer : "unknown renderer";
  deviceModel_ = std::string(SDL_GetPlatform()) + " " + rendererName;
  software_ = IsSoftware(rendererName);
  // Its workers, left to the scheduler, often share a core while another idles.
  if (software_) KeepRasterThreadsApart();
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples_ = software_ || kInBrowser ? 0 : std::clamp(options_.msaaSamples, 0, static_cast<int>(maxSamples));
  RefreshSize();
  return true;
}

void Window::Attach(World& world) {
  world_ = &world;
  world.AddInputSource(*this);
  // Without a Screen service only the input learns the size here. Poll compares both again each
  // time, so a Screen added later is brought up to date there.
  if (Screen* screen = world.Service<Screen>()) {
    screen->SetSize(drawableWidth_, drawableHeight_, dpiScale_);
    screen->SetDeviceModel(deviceModel_);
  } else {
    world.input().SetScreenSize({static_cast<float>(drawableWidth_), static_cast<float>(drawableHeight_)});
  }
}

void Window::RefreshSize() {
  if (!window_) return;
  SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
  SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
  // A size of 0 is raised to 1, so the scale below and the pointer's conversions never divide by
  // zero. A window 540 points wide with 1080 pixels gets a scale of 2.
  windowWidth_ = std::max(1, windowWidth_);
  windowHeight_ = std::max(1, windowHeight_);
  drawableWidth_ = std::max(1, drawableWidth_);
  drawableHeight_ = std::max(1, drawableHeight_);
  dpiScale_ = static_cast<float>(drawableWidth_) / windowWidth_;
  pointer_.SetSizes(Vec2(windowWidth_, windowHeight_), Vec2(drawableWidth_, drawableHeight_));
}

void Window::SetPaused(bool paused) {
  // Several events can report one absence, such as minimised and then hidden; only the first is
  // counted and passed to the handler.
  if (paused == paused_) return;
  paused_ = paused;
  // The count lets the loop notice an absence that began and ended between two of its frames, when
  // paused() would show nothing.
  if (paused) ++pauses_;
  // A finger lifted while away must not leave the pointer held.
  if (paused) pointer_.Release();
  if (onPause_) onPause_(paused);
}

int Window::WatchBackground(void* window, SDL_Event* e) {
  auto* self = static_cast<Window*>(window);
  switch (e->type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      self->SetPaused(true);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      self->SetPaused(false);
      break;
    case SDL_WINDOWEVENT:
      switch (e->window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          self->SetPaused(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          self->SetPaused(false);
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
  // SDL ignores a watch's result, so the event still goes into the queue and reaches PumpEvents.
  return 0;
}

void Window::PumpEvents() {
#ifdef __EMSCRIPTEN__
  // A phone turned sideways is asked to turn back; the game waits meanwhile.
  if (const bool covered = PageCoversGame(); covered != coveredByPage_) {
    coveredByPage_ = covered;
    SetPaused(covered);
  }
#endif
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            RefreshSize();
            break;
          default:
            break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT)
          pointer_.MouseDown(Vec2(e.button.x, e.button.y), e.button.which == SDL_TOUCH_MOUSEID);
        break;
      case SDL_MOUSEMOTION:
        pointer_.MouseMove(Vec2(e.motion.x, e.motion.y), e.motion.which == SDL_TOUCH_MOUSEID);
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT)
          pointer_.MouseUp(Vec2(e.button.x, e.button.y), e.button.which == SDL_TOUCH_MOUSEID);
        break;
      case SDL_FINGERDOWN:
        pointer_.FingerDown(e.tfinger.fingerId, Vec2(e.tfinger.x, e.tfinger.y),
                            e.tfinger.touchId == SDL_MOUSE_TOUCHID);
        break;
      case SDL_FINGERMOTION:
        pointer_.FingerMove(e.tfinger.fingerId, Vec2(e.tfinger.x, e.tfinger.y),
                            e.tfinger.touchId == SDL_MOUSE_TOUCHID);
        break;
      case SDL_FINGERUP:
        pointer_.FingerUp(e.tfinger.fingerId, Vec2(e.tfinger.x, e.tfinger.y),
                          e.tfinger.touchId == SDL_MOUSE_TOUCHID);
        break;
      case SDL_TEXTINPUT:
        textEvents_.push_back({false, 0, e.text.text});
        break;
      case SDL_KEYDOWN: {
        int key = -1;
        switch (e.key.keysym.sym) {
          case SDLK_BACKSPACE: key = static_cast<int>(EditKey::Backspace); break;
          case SDLK_DELETE: key = static_cast<int>(EditKey::Delete); break;
          case SDLK_LEFT: key = static_cast<int>(EditKey::Left); break;
          case SDLK_RIGHT: key = static_cast<int>(EditKey::Right); break;
          case SDLK_HOME: key = static_cast<int>(EditKey::Home); break;
          case SDLK_END: key = static_cast<int>(EditKey::End); break;
          case SDLK_RETURN:
          case SDLK_KP_ENTER: key = static_cast<int>(EditKey::Submit); break;
          default: break;
        }
        if (key >= 0 && textInputOn_) textEvents_.push_back({true, key, {}});
        break;
      }
      default:
        break;
    }
  }
}

void Window::Poll(std::int64_t, Input& input) {
  // Sizes go out before the pointer's events, whose positions are in pixels of that size, and are
  // set only when they differ from what the screen or input already holds.
  if (world_)
    if (Screen* screen = world_->Service<Screen>())
      if (screen->width() != drawableWidth_ || screen->height() != drawableHeight_ ||
          screen->dpiScale() != dpiScale_)
        screen->SetSize(drawableWidth_, drawableHeight_, dpiScale_);
  if (input.screenSize() != Vec2(drawableWidth_, drawableHeight_))
    input.SetScreenSize({static_cast<float>(drawableWidth_), static_cast<float>(drawableHeight_)});

  pointer_.Take(input);

  TextInputFeed* feed = world_ ? world_->Service<TextInputFeed>() : nullptr;
  if (feed) {
    // Text and keys share one list to keep the order they were typed in: "a", Backspace, "b" must
    // leave just "b".
    for (const TextEvent& t : textEvents_) {
      if (t.isKey) feed->PressKey(static_cast<EditKey>(t.key));
      else feed->InsertText(t.text);
    }
    // Asked after the events are delivered, so if one of them changes whether text is wanted, SDL
    // follows in this same poll.
    if (feed->wantsText() != textInputOn_) {
      textInputOn_ = feed->wantsText();
      if (textInputOn_) {
        const Rect caret = feed->caretArea();
        // Turns the caret's area from drawable pixels, bottom-left origin, into window points from
        // the top-left. With a drawable height of 1920, a scale of 2 and a caret at y 300 that is
        // 40 high, the top is (1920 - 300 - 40) / 2 = 790.
        SDL_Rect area{static_cast<int>(caret.x() / dpiScale_),
                      static_cast<int>((drawableHeight_ - caret.y() - caret.height()) / dpiScale_),
                      std::max(1, static_cast<int>(caret.width() / dpiScale_)),
                      std::max(1, static_cast<int>(caret.height() / dpiScale_))};
        SDL_SetTextInputRect(&area);
        SDL_StartTextInput();
      } else {
        SDL_StopTextInput();
      }
    }
  }
  // Emptied even when there is no feed, so that old typing does not turn up in one that appears
  // later.
  textEvents_.clear();
}

void Window::SwapBuffers() {
  if (!window_) return;
  SDL_GL_SwapWindow(window_);
  // A browser presents when the frame callback returns, and WebGL cannot wait on a fence.
  if (kInBrowser) return;
  if (frameFence_) {
    // The fence here is from the previous call; the first call has none and does not wait. The
    // flush bit makes sure the fence itself is sent to the GPU, and the limit of 1'000'000'000
    // nanoseconds ends the wait after one second.
    glClientWaitSync(static_cast<GLsync>(frameFence_), GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
    glDeleteSync(static_cast<GLsync>(frameFence_));
  }
  frameFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

bool Window::SavePng(const std::string& path, std::string& error) const {
  if (!window_) {
    error = "Cannot save a screenshot because no window is open.";
    return false;
  }
  const int w = drawableWidth_, h = drawableHeight_;
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // The picture is opaque whatever the framebuffer's alpha says.
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  // OpenGL's rows run bottom-up, PNG's top-down.
  const std::size_t stride = static_cast<std::size_t>(w) * 4;
  std::vector<std::uint8_t> row(stride);
  for (int y = 0; y < h / 2; ++y) {
    std::uint8_t* top = pixels.data() + y * stride;
    std::uint8_t* bottom = pixels.data() + (h - 1 - y) * stride;
    std::copy(top, top + stride, row.begin());
    std::copy(bottom, bottom + stride, top);
    std::copy(row.begin(), row.end(), bottom);
  }
  // Made in memory and written as one file, so a full disk is an error, not half a picture.
  std::string png;
  const auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &png, w, h, 4, pixels.data(), static_cast<int>(stride))) {
    error = "Cannot make the screenshot " + Quoted(path) + ".";
    return false;
  }
  error = WriteWholeFile(path, png, "screenshot");
  return error.empty();
}

}  // namespace sr
