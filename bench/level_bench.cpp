#include <benchmark/benchmark.h>

#include "bench/longest_course.h"
#include "content/level/track_templates.h"
#include "game/level/spawner.h"
#include "platform/testing/test_world.h"

namespace sr {
namespace {

constexpr int kGates = 20;
constexpr int kDiamonds = 5;
constexpr int kBarTables = 2;

// A new layout of 20 gates, 5 diamonds and 2 bar tables: the draws alone.
void BM_GenerateLayout(benchmark::State& state) {
  TestWorld w;
  Spawner& spawner = BuildTrack(w.world());
  for (auto _ : state)
    benchmark::DoNotOptimize(spawner.GenerateNewSpawnData(kGates, kDiamonds, kBarTables));
}
BENCHMARK(BM_GenerateLayout)->Unit(benchmark::kMicrosecond);

// Times generating a layout of these counts and building every track object from the
// content's templates, colliders and all. The previous level is cleared outside the timing.
void TimeBuilds(benchmark::State& state, TestWorld& w, Spawner& spawner, int gates, int diamonds,
                int barTables) {
  std::size_t objects = 0;
  for (auto _ : state) {
    spawner.Spawn(spawner.GenerateNewSpawnData(gates, diamonds, barTables));
    state.PauseTiming();
    objects = w->objectCount();
    spawner.Destroy();
    w.Step();
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(objects);
}

// What a level start costs: generating the layout and building it.
void BM_GenerateAndBuild(benchmark::State& state) {
  TestWorld w;
  TimeBuilds(state, w, BuildTrack(w.world()), kGates, kDiamonds, kBarTables);
}
BENCHMARK(BM_GenerateAndBuild)->Unit(benchmark::kMicrosecond);

// The longest level a run meets: the most gates, diamonds and bar tables a level draws, then
// the heaviest obstacle course.
void BM_GenerateAndBuildTheLongestCourse(benchmark::State& state) {
  constexpr int kMostGates = 14, kMostDiamonds = 5, kMostBarTables = 2;
  TestWorld w;
  Spawner& spawner = BuildTrack(w.world());
  spawner.handMadeSection = LongestCourse().items;
  TimeBuilds(state, w, spawner, kMostGates, kMostDiamonds, kMostBarTables);
  state.counters["course_pieces"] = static_cast<double>(spawner.handMadeSection.size());
}
BENCHMARK(BM_GenerateAndBuildTheLongestCourse)->Unit(benchmark::kMicrosecond);

// The whole cycle: generate, build, destroy again.
void BM_GenerateBuildDestroy(benchmark::State& state) {
  TestWorld w;
  Spawner& spawner = BuildTrack(w.world());
  for (auto _ : state) {
    spawner.Spawn(spawner.GenerateNewSpawnData(kGates, kDiamonds, kBarTables));
    spawner.Destroy();
    state.PauseTiming();
    w.Step();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GenerateBuildDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sr
