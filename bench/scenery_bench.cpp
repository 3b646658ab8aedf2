/*
 * Times whole frames of the running game in a real window: events, game step, drawing and buffer
 * swap. The benchmark first calls Open, which wires up the world, loads the first scene and plays
 * a scripted tap and drag, so timing starts with the level under way. Each timed pass is then one
 * Frame, and the draw call, instance and batch counts are read back from the renderer.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/game/game_content.h"
#include "game/flow/settings.h"
#include "platform/anim/object_pool.h"
#include "platform/audio/audio.h"
#include "platform/audio/haptics.h"
#include "platform/audio/silent_backend.h"
#include "platform/physics/physics_world.h"
#include "platform/store/memory_settings_store.h"
#include "platform/testing/test_world.h"
#include "platform/ui/ui_assets.h"
#include "platform/ui/ui_system.h"
#include "platform/window/gl_renderer.h"
#include "platform/window/window.h"

namespace {

// 1/60 s in nanoseconds. Every frame advances the game by this much however long it really took.
constexpr sr::Nanos kFrame = 16'666'667;

// A level of the game in a 540x960 window, set off by a tap and a rightward drag as a player
// would: the track with its scenery (walls, buildings, fog), the runner, the interface.
class LevelWindow {
 public:
  bool Open(std::string& error) {
    if (!window_.Open(error)) return false;
    window_.Attach(world_);
    world_.AddInputSource(pointer_);
    std::vector<std::string> problems;
    assets_ = sr::UiAssets::Load(sr::FindAssetsDir(), problems);
    ui_ = std::make_unique<sr::UiSystem>(world_, assets_.get());
    renderer_ = std::make_unique<sr::GlRenderer>(world_, window_.isGles(), window_.msaaSamples());
    if (!renderer_->Init(error)) return false;
    renderer_->screen().SetSize(window_.drawableWidth(), window_.drawableHeight(), window_.dpiScale());
    world_.Provide<sr::SettingsStore>(&store_);
    if (!content_.Load({}, world_.log(), error)) return false;
    world_.scenes().SetBuildList(content_.BuildList());
    world_.LoadSceneNow(0);
    sr::Settings::Instance().didShowMainMenu = true;  // straight onto the track
    // Half a second of game time before the first touch.
    for (int i = 0; i < 30; ++i) Frame();
    const sr::Vec2 track{270, 330};
    pointer_.Down(track);
    // A frame between press and release, so the tap spans two frames.
    Frame();
    pointer_.Up(track);
    Frame();
    pointer_.Down(track);
    // Ten moves of 12 take x from 270 to 390, where the release follows. Each frame runs before
    // its move, so the last move and the release both wait for the first of the 60 frames below.
    for (int i = 1; i <= 10; ++i) {
      Frame();
      pointer_.Move({track.x + 12.0f * i, track.y});
    }
    pointer_.Up({track.x + 120, track.y});
    for (int i = 0; i < 60; ++i) Frame();
    return true;
  }
  void Frame() {
    window_.PumpEvents();
    world_.Frame(kFrame);
    window_.SwapBuffers();
  }
  int drawCalls() const { return renderer_->drawCalls(); }
  const sr::RenderFrame& frame() const { return renderer_->frame(); }

 private:
  // Declared first and so destroyed last: the members below that hold a reference to it go before
  // it does. Likewise the renderer goes before the window.
  sr::World world_;
  // With vsync on, the swap would wait for the display and cap the measured rate.
  sr::Window window_{sr::WindowOptions{.vsync = false}};
  sr::PhysicsWorld physics_{world_};
  sr::ObjectPool pool_{world_};
  sr::Audio audio_{world_, std::make_unique<sr::SilentBackend>(world_.time())};
  sr::Haptics haptics_{world_, nullptr};
  sr::MemorySettingsStore store_;
  sr::ScriptedPointer pointer_;
  std::unique_ptr<sr::UiAssets> assets_;
  std::unique_ptr<sr::UiSystem> ui_;
  std::unique_ptr<sr::GlRenderer> renderer_;
  sr::GameContent content_;
};

// Frames of a running level; "draw_calls" is the most any measured frame issued.
void BM_WindowLevelRunFrame(benchmark::State& state) {
  LevelWindow level;
  std::string error;
  if (!level.Open(error)) return state.SkipWithError(error.c_str());
  int most = 0;
  for (auto _ : state) {
    level.Frame();
    most = std::max(most, level.drawCalls());
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                             benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = most;
  // Unlike the draw calls, these two describe the last frame only.
  state.counters["instances"] = static_cast<double>(level.frame().instances.size());
  state.counters["batches"] = static_cast<double>(level.frame().batches.size());
}
// 240 frames are four seconds of play, fixed so that a faster machine does not run further along
// the level.
BENCHMARK(BM_WindowLevelRunFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(240);

}  // namespace
