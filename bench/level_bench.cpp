#include <benchmark/benchmark.h>

#include "bench/longest_course.h"
#include "content/level/track_templates.h"
#include "game/level/spawner.h"
#include "game/stacks/best_run.h"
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

// The rigid-body runner: lane, body, and its steering's 25 across to 12 along.
constexpr RunnerReach kRunner{2.9f, 0.6f, 0.5f, 25.0f / 12};

// The best a built level allows, as a win works it out: reading its gates and bar tables and
// following every way the runner can steer through them.
void BM_BestOfBuiltLevel(benchmark::State& state) {
  TestWorld w;
  Spawner& spawner = BuildTrack(w.world());
  spawner.Spawn(spawner.GenerateNewSpawnData(kGates, kDiamonds, kBarTables));
  w.Step();
  int best = 0;
  for (auto _ : state) {
    best = BestPlates({10, 10}, 0, 0, ReadTrackPieces(w.world(), kRunner), kRunner);
    benchmark::DoNotOptimize(best);
  }
  state.counters["best"] = best;
}
BENCHMARK(BM_BestOfBuiltLevel)->Unit(benchmark::kMicrosecond);

// The search alone over a hostile crowd: 300 gates side by side within three units of run.
void BM_BestOfACrowd(benchmark::State& state) {
  TestWorld w;
  std::vector<TrackPiece> pieces;
  for (int i = 0; i < 300; ++i) {
    Gate& gate = w->CreateObject("Gate").AddComponent<Gate>();
    gate.modifier = i % 3 ? 2.0f : -1.0f;
    const float z = 10 + 0.01f * static_cast<float>(i);
    pieces.push_back({z - 1.1f, z + 1.1f, i % 2 ? 1.7f : -7.6f, i % 2 ? 7.6f : -1.7f, &gate});
  }
  for (auto _ : state) benchmark::DoNotOptimize(BestPlates({10, 10}, 0, 0, pieces, kRunner));
}
BENCHMARK(BM_BestOfACrowd)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sr
