#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "content/showcase/showcase.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/headless_renderer.h"
#include "platform/ui/ui_assets.h"
#include "platform/ui/ui_system.h"
#include "platform/window/gl_renderer.h"
#include "platform/window/window.h"

namespace {

constexpr sr::Nanos kFrame = 16'666'667;

sr::UiAssets* Assets() {
  static std::unique_ptr<sr::UiAssets> assets = [] {
    std::vector<std::string> problems;
    return sr::UiAssets::Load(sr::FindAssetsDir(), problems);
  }();
  return assets.get();
}

// A 540x960 window with the UI and the GL renderer, in the order a windowed run makes them:
// the window polls first, the UI builds its list before the renderer draws.
class WindowScene {
 public:
  bool Open(std::string& error) {
    if (!window_.Open(error)) return false;
    window_.Attach(world_);
    ui_ = std::make_unique<sr::UiSystem>(world_, Assets());
    renderer_ = std::make_unique<sr::GlRenderer>(world_, window_.isGles(), window_.msaaSamples());
    if (!renderer_->Init(error)) return false;
    renderer_->screen().SetSize(window_.drawableWidth(), window_.drawableHeight(), window_.dpiScale());
    return true;
  }
  void Frame() {
    window_.PumpEvents();
    world_.Frame(kFrame);
    window_.SwapBuffers();
  }
  sr::World& world() { return world_; }
  sr::GlRenderer& renderer() { return *renderer_; }

 private:
  sr::World world_;
  sr::Window window_{sr::WindowOptions{.vsync = false}};
  std::unique_ptr<sr::UiSystem> ui_;
  std::unique_ptr<sr::GlRenderer> renderer_;
};

void Report(benchmark::State& state, const sr::RenderFrame& frame, int drawCalls) {
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                             benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = drawCalls;
  state.counters["instances"] = static_cast<double>(frame.instances.size());
  state.counters["culled"] = frame.culled;
  state.counters["unseen"] = frame.unseen;
}

// Clear and present: what a frame costs before anything is drawn.
void BM_WindowEmptyFrame(benchmark::State& state) {
  WindowScene scene;
  std::string error;
  if (!scene.Open(error)) return state.SkipWithError(error.c_str());
  for (int i = 0; i < 10; ++i) scene.Frame();
  for (auto _ : state) scene.Frame();
  Report(state, scene.renderer().frame(), scene.renderer().drawCalls());
}
BENCHMARK(BM_WindowEmptyFrame)->UseRealTime()->Unit(benchmark::kMillisecond);

// The whole showcase: 2,000 swaying plates, 60 props, particles, trail, text and full UI.
// Argument 1 pulls the camera back until every plate is in view.
void BM_WindowShowcaseFrame(benchmark::State& state) {
  WindowScene scene;
  std::string error;
  if (!scene.Open(error)) return state.SkipWithError(error.c_str());
  sr::BuildShowcase(scene.world());
  if (state.range(0) == 1)
    if (sr::Camera* camera = sr::Camera::main()) {
      camera->transform().SetPosition({0, 40, -95});
      camera->transform().LookAt({0, 30, 6});
      camera->farClipPlane = 400;
      scene.world().Service<sr::RenderSettings>()->fogEndDistance = 400;
    }
  for (int i = 0; i < 10; ++i) scene.Frame();
  for (auto _ : state) scene.Frame();
  Report(state, scene.renderer().frame(), scene.renderer().drawCalls());
}
BENCHMARK(BM_WindowShowcaseFrame)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// What a run does before its first picture: open the window and its context, compile the
// shaders, load the fonts and paint the sprites, build the showcase, draw and present.
void BM_StartupToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<std::string> problems;
    auto assets = sr::UiAssets::Load(sr::FindAssetsDir(), problems);
    sr::World world;
    sr::Window window(sr::WindowOptions{.vsync = false});
    std::string error;
    if (!window.Open(error)) return state.SkipWithError(error.c_str());
    window.Attach(world);
    sr::UiSystem ui(world, assets.get());
    sr::GlRenderer renderer(world, window.isGles(), window.msaaSamples());
    if (!renderer.Init(error)) return state.SkipWithError(error.c_str());
    sr::BuildShowcase(world);
    world.Frame(kFrame);
    window.SwapBuffers();
  }
}
BENCHMARK(BM_StartupToFirstFrame)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The same frames with no GPU: scene walk, sway, culling, batching, UI layout.
void BM_HeadlessShowcaseFrame(benchmark::State& state) {
  sr::World world;
  sr::UiSystem ui(world, Assets());
  sr::HeadlessRenderer renderer(world);
  sr::BuildShowcase(world);
  for (int i = 0; i < 10; ++i) world.Frame(kFrame);
  for (auto _ : state) world.Frame(kFrame);
  Report(state, renderer.frame(), renderer.drawCalls());
}
BENCHMARK(BM_HeadlessShowcaseFrame)->Unit(benchmark::kMillisecond);

}  // namespace
