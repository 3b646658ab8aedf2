#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/autoplayer.h"
#include "bench/longest_course.h"
#include "content/game/game_content.h"
#include "game/level/layout_file.h"
#include "game/stacks/stack_controller.h"
#include "game/stacks/stack_manager.h"
#include "platform/anim/object_pool.h"
#include "platform/audio/audio.h"
#include "platform/audio/haptics.h"
#include "platform/audio/silent_backend.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/render/headless_renderer.h"
#include "platform/store/memory_settings_store.h"
#include "platform/testing/scratch_folder.h"
#include "platform/ui/ui_assets.h"
#include "platform/ui/ui_system.h"
#include "platform/window/gl_renderer.h"
#include "platform/window/window.h"

namespace sr {
namespace {

constexpr Nanos kFrame = 16'666'667;  // 1/60 s
constexpr int kWarmUpFrames = 300;    // the title, the tap, the set-off and a few gates

// The whole game as a run of it builds it (physics, pool, sound, haptics, UI, the level
// scene), played by the built-in player, with the GL renderer in a window of the given size
// or with no GPU at all; from a layout file when one is named.
class GameRun {
 public:
  GameRun(bool windowed, int width, int height, const std::string& layoutFile = "")
      : world_(WorldOptions{.seed = 3, .maxPhysicsTicksPerFrame = kGameCatchUpTicks}),
        physics_(world_),
        pool_(world_),
        autoplayer_(world_, AutoplayStyle::Careful, 3),
        window_(WindowOptions{.width = width, .height = height, .vsync = false}) {
    world_.AddInputSource(autoplayer_);
    world_.Provide<SettingsStore>(&store_);
    std::vector<std::string> problems;
    assets_ = UiAssets::Load(FindAssetsDir(), problems);
    if (!content_.Load({}, world_.log(), error_)) return;
    if (!layoutFile.empty() && !content_.LoadLayout(layoutFile, error_)) return;
    if (windowed) {
      if (!window_.Open(error_)) return;
      window_.Attach(world_);
      gl_ = std::make_unique<GlRenderer>(world_, window_.isGles(), window_.msaaSamples());
      if (!gl_->Init(error_)) return;
      gl_->screen().SetSize(window_.drawableWidth(), window_.drawableHeight(), window_.dpiScale());
      world_.RemoveSystem(*gl_);
    } else {
      headless_ = std::make_unique<HeadlessRenderer>(world_);
    }
    audio_ = std::make_unique<Audio>(world_, std::make_unique<SilentBackend>(world_.time()));
    haptics_ = std::make_unique<Haptics>(world_, nullptr);
    ui_ = std::make_unique<UiSystem>(world_, assets_.get());
    if (gl_) world_.AddSystem(*gl_);
    world_.scenes().SetBuildList(content_.BuildList());
    world_.LoadSceneNow(0);
    for (int i = 0; i < kWarmUpFrames; ++i) Frame();
    ready_ = true;
  }

  bool ready() const { return ready_; }
  const std::string& error() const { return error_; }

  void Frame() {
    if (gl_) window_.PumpEvents();
    world_.Frame(kFrame);
    if (gl_) window_.SwapBuffers();
  }

  // Tops both hands up to `total` plates between them, as gates would have.
  void HoldPlates(int total) {
    StackManager* stacks = world_.FindObjectOfType<StackManager>();
    if (!stacks) return;
    for (StackController* hand : {stacks->rightStack.get(), stacks->leftStack.get()})
      if (hand) hand->StackInstant(total / 2 - static_cast<int>(hand->plates.size()), true);
    for (int i = 0; i < 30; ++i) Frame();
  }

  int PlatesInHand() {
    StackManager* stacks = world_.FindObjectOfType<StackManager>();
    if (!stacks) return 0;
    int plates = 0;
    for (StackController* hand : {stacks->rightStack.get(), stacks->leftStack.get()})
      if (hand) plates += static_cast<int>(hand->plates.size());
    return plates;
  }

  float RunnerZ() const {
    const StackManager* stacks = world_.FindObjectOfType<StackManager>();
    return stacks ? stacks->transform().position().z : 0;
  }

  const Renderer& renderer() const {
    return gl_ ? static_cast<const Renderer&>(*gl_) : *headless_;
  }

 private:
  World world_;
  PhysicsWorld physics_;
  ObjectPool pool_;
  Autoplayer autoplayer_;
  MemorySettingsStore store_;
  std::unique_ptr<UiAssets> assets_;
  GameContent content_;
  Window window_;
  std::unique_ptr<GlRenderer> gl_;
  std::unique_ptr<HeadlessRenderer> headless_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<Haptics> haptics_;
  std::unique_ptr<UiSystem> ui_;
  std::string error_;
  bool ready_ = false;
};

// Runs the benchmark's frames, each timed on its own: the mean is the benchmark's time, the
// 95th percentile a counter beside the draw calls and plates of the last frame.
void TimeFrames(benchmark::State& state, GameRun& run) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> frames;
  frames.reserve(static_cast<std::size_t>(state.max_iterations));
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    run.Frame();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(seconds);
    frames.push_back(seconds);
  }
  std::sort(frames.begin(), frames.end());
  if (!frames.empty()) state.counters["p95_ms"] = frames[frames.size() * 95 / 100] * 1e3;
  state.counters["draw_calls"] = run.renderer().drawCalls();
  state.counters["plates"] = run.PlatesInHand();
}

// A frame of the level with no GPU: the whole simulation and the building of the draw list,
// with the plates the autoplayer has gathered (argument 0) or 1,000 in hand.
void BM_GameFrameHeadless(benchmark::State& state) {
  GameRun run(false, 540, 960);
  if (!run.ready()) return state.SkipWithError(run.error().c_str());
  if (state.range(0) > 0) run.HoldPlates(static_cast<int>(state.range(0)));
  TimeFrames(state, run);
}
BENCHMARK(BM_GameFrameHeadless)
    ->Arg(0)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

// Two hundred gates of +100 at one spot, each with its table of plates: thousands of plates
// standing in hundreds of gate areas that nobody listens to, then hands filled to their limit
// in a few frames as the runner passes them all at once.
void BM_GameFrameGatesAtOneSpot(benchmark::State& state) {
  const std::vector<ItemData> gates(200, ItemData{{1.6f, 0, 60}, 0, 0, 100, 100, GateType::Adder});
  const ScratchFolder folder("gates-at-one-spot");
  const std::string file = folder.File("gates.json");
  const std::string written =
      WriteLayoutFile(file, SpawnData{std::make_shared<const std::vector<ItemData>>(gates)});
  if (!written.empty()) return state.SkipWithError(written.c_str());
  GameRun run(false, 540, 960, file);
  if (!run.ready()) return state.SkipWithError(run.error().c_str());
  TimeFrames(state, run);
}
BENCHMARK(BM_GameFrameGatesAtOneSpot)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

// A frame of the heaviest obstacle course with 2 x 500 plates in hand and no GPU: the
// character runner, the course's triggers, blades and gaps, and the rest of the game. The
// course alone makes the level, from 25 units on; the frames are its first 30 seconds, most of
// it.
void BM_LongestCourseFrameHeadless(benchmark::State& state) {
  constexpr float kCourseStart = 25;  // world units
  constexpr int kMostApproachFrames = 1200;
  std::vector<ItemData> items = LongestCourse().items;
  for (ItemData& item : items) item.pos.z += kCourseStart;
  const ScratchFolder folder("longest-course");
  const std::string file = folder.File("longest_course.json");
  const std::string written =
      WriteLayoutFile(file, SpawnData{std::make_shared<const std::vector<ItemData>>(items)});
  if (!written.empty()) return state.SkipWithError(written.c_str());
  GameRun run(false, 540, 960, file);
  if (!run.ready()) return state.SkipWithError(run.error().c_str());
  run.HoldPlates(1000);
  for (int i = 0; i < kMostApproachFrames && run.RunnerZ() < kCourseStart; ++i) run.Frame();
  TimeFrames(state, run);
  state.counters["runner_z"] = run.RunnerZ();
}
BENCHMARK(BM_LongestCourseFrameHeadless)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1800);

// Clear and present in a window of each size: what every frame costs before anything is
// drawn, the measure the game frames below are compared with.
void BM_GameWindowEmptyFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  Window window(WindowOptions{.width = width, .height = width * 16 / 9, .vsync = false});
  World world;
  std::string error;
  if (!window.Open(error)) return state.SkipWithError(error.c_str());
  window.Attach(world);
  GlRenderer renderer(world, window.isGles(), window.msaaSamples());
  if (!renderer.Init(error)) return state.SkipWithError(error.c_str());
  renderer.screen().SetSize(window.drawableWidth(), window.drawableHeight(), window.dpiScale());
  for (int i = 0; i < 10; ++i) {
    window.PumpEvents();
    world.Frame(kFrame);
    window.SwapBuffers();
  }
  for (auto _ : state) {
    window.PumpEvents();
    world.Frame(kFrame);
    window.SwapBuffers();
  }
}
// A fixed count: repetitions that chose their own counts under a changing load made the
// library abort when it gathered their statistics.
BENCHMARK(BM_GameWindowEmptyFrame)
    ->Arg(540)
    ->Arg(1080)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

// A frame of the level during autoplay in a portrait window 540 or 1080 points wide, with
// the plates gathered so far (second argument 0) or 1,000 in hand.
void BM_GameWindowFrame(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0));
  GameRun run(true, width, width * 16 / 9);
  if (!run.ready()) return state.SkipWithError(run.error().c_str());
  if (state.range(1) > 0) run.HoldPlates(static_cast<int>(state.range(1)));
  TimeFrames(state, run);
}
BENCHMARK(BM_GameWindowFrame)
    ->Args({540, 0})
    ->Args({1080, 0})
    ->Args({540, 1000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

}  // namespace
}  // namespace sr
