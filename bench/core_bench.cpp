#include <benchmark/benchmark.h>

#include "platform/core/world.h"

namespace sr {
namespace {

// A typical small component: a little arithmetic per tick, like a spinning prop.
struct Spin : Component {
  float angle = 0;
  void OnTick() override { angle += world().time().deltaTime(); }
};
struct Follow : Component {
  void OnLateTick() override {
    Transform& t = transform();
    t.SetLocalPosition(t.localPosition() + Vec3(0, 0, 0.001f));
  }
};
struct Idle : Component {};

struct Pulse : Component {
  Sequence Beat() {
    for (;;) co_await WaitSeconds{0.1f};
  }
};

void BuildScene(World& world) {
  for (int i = 0; i < 5000; ++i) {
    GameObject& o = world.CreateObject("prop");
    o.AddComponent<Spin>();
    o.AddComponent<Follow>();
    if (i < 100) o.AddComponent<Pulse>().StartSequence(o.GetComponent<Pulse>()->Beat());
    else o.AddComponent<Idle>();
    if (i < 500) {
      auto* spin = o.GetComponent<Spin>();
      world.tweens()
          .To<float>(
              spin, [spin] { return spin->angle; }, [spin](float v) { spin->angle = v; }, 1e9f,
              1e9f)
          .SetEase(Ease::Linear);
    }
  }
}

void BM_FrameOf5000ObjectsWithThreeComponents(benchmark::State& state) {
  World world;
  BuildScene(world);
  world.Frame(16'666'667);
  for (auto _ : state) world.Frame(16'666'667);
  state.counters["ns_per_component"] = benchmark::Counter(
      15000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOf5000ObjectsWithThreeComponents)->Unit(benchmark::kMicrosecond);

// Loading the next scene over n root objects, as after a win with thrown plates lying on
// the track: each leaving root must cost the same however many there are.
void BM_SceneLoadOverRoots(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  World world;
  world.scenes().SetBuildList({[n](World& w) {
                                 for (int i = 0; i < n; ++i) {
                                   GameObject& o = w.CreateObject("plate");
                                   o.AddComponent<Spin>();
                                   o.AddComponent<Idle>();
                                 }
                               },
                               [](World&) {}});
  for (auto _ : state) {
    state.PauseTiming();
    world.LoadSceneNow(0);
    state.ResumeTiming();
    world.LoadSceneNow(1);
  }
  state.SetComplexityN(n);
}
BENCHMARK(BM_SceneLoadOverRoots)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sr
