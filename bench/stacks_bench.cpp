#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>

#include "content/game/runner.h"
#include "content/stacks/stack_templates.h"
#include "game/flow/game_settings.h"
#include "game/flow/level_manager.h"
#include "game/flow/settings.h"
#include "game/level/gate.h"
#include "game/runner/character_movement.h"
#include "game/stacks/drop_type.h"
#include "game/stacks/stack_controller.h"
#include "game/stacks/stack_manager.h"
#include "platform/audio/haptics.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

// Every heap allocation of the game's thread, so a frame can show it allocates nothing per
// plate. The frames all run on this thread, so a plain count of its own needs no lock.
namespace {
thread_local long allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace sr {
namespace {

constexpr Nanos kFrame = 16'666'667;  // 1/60 s

// A finger held on the screen, swinging from side to side: the character runner's steering.
class SwingingFinger : public InputSource {
 public:
  void Poll(std::int64_t frame, Input& input) override {
    const Vec2 at{270 + 120 * std::sin(static_cast<float>(frame) / 20.0f), 300};
    if (frame == 1) input.PointerDown(at);
    else input.PointerMove(at);
  }
};

// How the runner is carried: moved by the benchmark, or by the character runner's own
// movement on a long floor.
enum class Carrier { Scripted, Character };

// The runner with a hand stack in each hand and its stack manager, on a level that is
// playing, with physics, haptics and the catch-up cap as in the game (no renderer).
class Run {
 public:
  Run(int platesPerHand, bool rainbow, bool physics = true, Carrier carrier = Carrier::Scripted)
      : world_(WorldOptions{.maxPhysicsTicksPerFrame = kGameCatchUpTicks}),
        haptics_(world_, nullptr),
        carrier_(carrier) {
    if (physics) physics_ = std::make_unique<PhysicsWorld>(world_);
    tuning_.rainbowStack = rainbow;
    world_.BeginCreationBatch();
    world_.CreateObject("Settings").AddComponent<Settings>()._settings = &tuning_;
    level_ = &world_.CreateObject("LevelManager").AddComponent<LevelManager>();
    runner_ = &world_.CreateObject("Runner");
    runner_->SetTag("Player");
    if (carrier == Carrier::Character) {
      AddCharacter();
    } else {
      Rigidbody& body = runner_->AddComponent<Rigidbody>();
      body.isKinematic = true;
      CapsuleCollider& capsule = runner_->AddComponent<CapsuleCollider>();
      capsule.isTrigger = true;
      capsule.center = {0, 1, 0};
    }
    StackController* hands[2];
    for (int side = 0; side < 2; ++side) {
      const float x = side == 0 ? 0.5f : -0.5f;
      GameObject& hand =
          world_.CreateObject(side == 0 ? "Right Hand" : "Left Hand", &runner_->transform());
      hand.transform().SetLocalPosition({x, 1, 0});
      GameObject& stack =
          world_.CreateObject(side == 0 ? "Right Stack" : "Left Stack", &runner_->transform());
      stack.transform().SetLocalPosition({x, 1.25f, 0});
      hands[side] = &AddHandStack(stack, hand, platesPerHand);
    }
    manager_ = &runner_->AddComponent<StackManager>();
    manager_->plateTemplates = PlateTemplates();
    manager_->rightStack = hands[0];
    manager_->leftStack = hands[1];
    world_.EndCreationBatch();
    Frames(3);
    level_->state = LevelState::Playing;
  }

  World& world() { return world_; }
  StackManager& manager() { return *manager_; }
  StackController& right() { return *manager_->rightStack; }
  StackController& left() { return *manager_->leftStack; }

  // A frame of steering: the runner swings across the lane and moves on.
  void SteerFrame() {
    if (carrier_ == Carrier::Character) {
      // Back to the start of the floor now and then, however long the benchmark runs.
      const Vec3 at = runner_->transform().position();
      if (at.z > 9000) runner_->transform().SetPosition({at.x, at.y, 0});
      world_.Frame(kFrame);
      return;
    }
    ++frame_;
    const float t = static_cast<float>(frame_) / 60.0f;
    runner_->transform().SetPosition({2.0f * std::sin(t * 3.0f), 0, t * 8.0f});
    world_.Frame(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_.Frame(kFrame);
  }

  // Ground slabs along 2 km of track, as a level lays them out: the physics then sweeps
  // along the track, where a hand's plates all share one place.
  void AddTrack() {
    world_.BeginCreationBatch();
    for (int i = 0; i < 100; ++i) {
      GameObject& slab = world_.CreateObject("Ground");
      slab.transform().SetPosition({0, -0.5f, 20.0f * static_cast<float>(i)});
      slab.AddComponent<BoxCollider>().size = {8, 1, 20};
    }
    world_.EndCreationBatch();
  }

  // A gate far ahead, out of the runner's way: the benchmark delivers its contact.
  Collider& AddGate(float modifier) {
    world_.BeginCreationBatch();
    GameObject& root = world_.CreateObject("Gate");
    root.transform().SetPosition({0, 0, 5000});
    Gate& gate = root.AddComponent<Gate>();
    gate.modifier = modifier;
    GameObject& trigger = world_.CreateObject("Gate Trigger", &root.transform());
    trigger.SetTag("Multiplier");
    BoxCollider& box = trigger.AddComponent<BoxCollider>();
    box.isTrigger = true;
    GameObject& table = world_.CreateObject("Table", &root.transform());
    table.transform().SetLocalPosition({2, 1, 0});
    AddTableStack(table);
    world_.EndCreationBatch();
    return box;
  }

 private:
  // A capsule on a floor ten kilometres long, moved by the character runner as in the game.
  void AddCharacter() {
    GameObject& floor = world_.CreateObject("Floor");
    floor.SetLayer("Ground");
    floor.transform().SetPosition({0, -0.5f, 5000});
    floor.AddComponent<BoxCollider>().size = {14, 1, 10000};
    CharacterController& capsule = runner_->AddComponent<CharacterController>();
    capsule.center = {0, 1, 0};
    CharacterMovement& movement = runner_->AddComponent<CharacterMovement>();
    TuneCharacterMovement(movement);
    world_.AddInputSource(finger_);
  }

  GameSettings tuning_;
  World world_;
  std::unique_ptr<PhysicsWorld> physics_;
  Haptics haptics_;
  LevelManager* level_ = nullptr;
  GameObject* runner_ = nullptr;
  StackManager* manager_ = nullptr;
  Carrier carrier_;
  SwingingFinger finger_;
  int frame_ = 0;
};

// 2 x 500 plates in hand while steering: the count refresh, the slots, every plate's sway
// and rainbow colouring, and the physics step that carries their bodies.
void BM_FrameWith1000PlatesInHandWhileSteering(benchmark::State& state) {
  Run run(500, /*rainbow=*/true);
  for (int i = 0; i < 30; ++i) run.SteerFrame();
  const long before = allocations;
  for (auto _ : state) run.SteerFrame();
  const double perFrame =
      static_cast<double>(allocations - before) / static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = perFrame;
  state.counters["ns_per_plate"] = benchmark::Counter(
      1000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWith1000PlatesInHandWhileSteering)->Unit(benchmark::kMicrosecond);

// The same frame on the character runner: its ground probe, sideways speed and capsule move
// besides the plates, as the obstacle courses play it (rainbow off, as shipped).
void BM_CharacterFrameWith1000PlatesInHand(benchmark::State& state) {
  Run run(500, /*rainbow=*/false, /*physics=*/true, Carrier::Character);
  for (int i = 0; i < 30; ++i) run.SteerFrame();
  const long before = allocations;
  for (auto _ : state) run.SteerFrame();
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CharacterFrameWith1000PlatesInHand)->Unit(benchmark::kMicrosecond);

// The same frame with the rainbow off, as the shipped tuning has it.
void BM_FrameWith1000PlatesInHandRainbowOff(benchmark::State& state) {
  Run run(500, /*rainbow=*/false);
  for (int i = 0; i < 30; ++i) run.SteerFrame();
  for (auto _ : state) run.SteerFrame();
}
BENCHMARK(BM_FrameWith1000PlatesInHandRainbowOff)->Unit(benchmark::kMicrosecond);

// The same frame without a physics world: what the plate code itself costs.
void BM_FrameWith1000PlatesInHandNoPhysics(benchmark::State& state) {
  Run run(500, /*rainbow=*/true, /*physics=*/false);
  for (int i = 0; i < 30; ++i) run.SteerFrame();
  for (auto _ : state) run.SteerFrame();
}
BENCHMARK(BM_FrameWith1000PlatesInHandNoPhysics)->Unit(benchmark::kMicrosecond);

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// The plate counts the stack costs are measured at: each must cost the same per plate.
void PlateCounts(benchmark::internal::Benchmark* b) {
  b->Arg(100)->Arg(1000)->Arg(5000)->Complexity(benchmark::oN);
}

// Times `change(hand, n)` and the frame after it on the right hand, empty or full of n plates.
template <class Change>
void TimeHandChange(benchmark::State& state, bool startFull, Change change) {
  const int n = static_cast<int>(state.range(0));
  long changeAllocations = 0;
  for (auto _ : state) {
    Run run(0, false);
    if (startFull) {
      run.right().StackInstant(n, true);
      run.Frames(2);
    }
    const long before = allocations;
    const Clock::time_point start = Clock::now();
    change(run.right(), n);
    run.Frames(1);
    state.SetIterationTime(Seconds(start));
    changeAllocations += allocations - before;
  }
  state.counters["allocs_per_plate"] =
      static_cast<double>(changeAllocations) / static_cast<double>(state.iterations() * n);
  state.SetComplexityN(state.range(0));
}

// StackInstant(n) onto an empty hand.
void BM_StackInstant(benchmark::State& state) {
  TimeHandChange(state, false, [](StackController& hand, int n) { hand.StackInstant(n, true); });
}
BENCHMARK(BM_StackInstant)->Apply(PlateCounts)->Unit(benchmark::kMillisecond)->UseManualTime();

// An obstacle knocking every one of n plates off a hand.
void BM_ObstacleKnocksOff(benchmark::State& state) {
  TimeHandChange(state, true, [](StackController& hand, int n) {
    for (int i = 0; i < n; ++i) hand.Pop(DropType::Obstacle);
  });
}
BENCHMARK(BM_ObstacleKnocksOff)->Apply(PlateCounts)->Unit(benchmark::kMillisecond)->UseManualTime();

// PopSequential(n) from a hand of n plates, every step to the last (135 frames for 1000),
// each with the rest of the runner's frame around it.
void BM_PopSequential(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  int frames = 0;
  double plateFrames = 0;
  double seconds = 0;
  for (auto _ : state) {
    Run run(0, false);
    run.right().StackInstant(n, true);
    run.Frames(2);
    const Clock::time_point start = Clock::now();
    run.manager().StartSequence(run.right().PopSequential(n));
    frames = 0;
    while (!run.right().plates.empty()) {
      plateFrames += static_cast<double>(run.right().plates.size());
      run.Frames(1);
      ++frames;
    }
    state.SetIterationTime(Seconds(start));
    seconds += Seconds(start);
  }
  state.counters["frames"] = frames;
  // The steps spread over more frames as n grows, and every frame carries the plates left:
  // the work is plate-frames, which this divides out.
  state.counters["ns_per_plate_frame"] = seconds * 1e9 / plateFrames;
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PopSequential)
    ->Apply(PlateCounts)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

// The win with 2,000 plates: held in the hands (argument 0), or knocked off by obstacles
// just before, so that all of them tumble onto the track as the win comes (argument 1). Each frame lasts the real time the one
// before it took, as in the window, so slow physics ticks would pile up catch-up ticks;
// two seconds of frames after the win, the slowest and the mean reported.
void BM_LevelEndThrow2000Plates(benchmark::State& state) {
  const bool knockedOff = state.range(0) == 1;
  double slowest = 0;
  double total = 0;
  int frames = 0;
  for (auto _ : state) {
    Run run(0, false);
    run.AddTrack();
    for (StackController* hand : {&run.right(), &run.left()}) {
      hand->StackInstant(1000, true);
      if (knockedOff)
        for (int i = 0; i < 1000; ++i) hand->Pop(DropType::Obstacle);
    }
    run.Frames(2);
    LevelManager::Instance().EnterLevelEnd();
    Nanos last = kFrame;
    for (int i = 0; i < 120; ++i) {
      const Clock::time_point start = Clock::now();
      run.world().Frame(last);
      const double seconds = Seconds(start);
      last = std::max<Nanos>(kFrame, static_cast<Nanos>(seconds * 1e9));
      slowest = std::max(slowest, seconds);
      total += seconds;
      ++frames;
    }
    state.SetIterationTime(total / frames);
  }
  state.counters["slowest_frame_ms"] = slowest * 1e3;
  state.counters["mean_frame_ms"] = total / frames * 1e3;
}
BENCHMARK(BM_LevelEndThrow2000Plates)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

// A gate contact that adds 40 plates: the contact, the wait, the 40 pushes with their
// numbers, bursts and buzzes, and the flights, until the last plate has arrived; steering
// frames with 10 plates in each hand all the while.
void BM_GateContactAdding40Plates(benchmark::State& state) {
  int frames = 0;
  for (auto _ : state) {
    Run run(10, false);
    Collider& gate = run.AddGate(40);
    run.Frames(45);
    GameObject& runner = run.manager().gameObject();
    const Clock::time_point start = Clock::now();
    run.world().SendTriggerContact(runner, gate);
    frames = 0;
    while (run.right().plates.size() + run.left().plates.size() < 60) {
      run.SteerFrame();
      ++frames;
    }
    state.SetIterationTime(Seconds(start));
  }
  state.counters["frames"] = frames;
}
BENCHMARK(BM_GateContactAdding40Plates)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

// The contact alone: the rule, the start of its sequences and the table's clearing.
void BM_GateContactHandling(benchmark::State& state) {
  for (auto _ : state) {
    Run run(10, false);
    Collider& gate = run.AddGate(40);
    run.Frames(45);
    GameObject& runner = run.manager().gameObject();
    const Clock::time_point start = Clock::now();
    run.world().SendTriggerContact(runner, gate);
    state.SetIterationTime(Seconds(start));
  }
}
BENCHMARK(BM_GateContactHandling)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(20);

}  // namespace
}  // namespace sr
