#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace {

using sr::Vec3;

constexpr int kStacks = 20;
constexpr int kPlatesPerStack = 100;
constexpr int kTriggers = 100;
constexpr float kStep = 0.02f;

// A level in full swing: stacks of kinematic plates carried along the track and swaying in
// their slots, gate triggers down the track, a runner trigger and the ground under it all.
class Level {
 public:
  Level() {
    for (int i = 0; i < 20; ++i) {
      sr::GameObject& ground = world_.CreateObject("ground");
      ground.SetLayer(sr::kGroundLayer);
      ground.transform().SetPosition({0, -0.5f, i * 20.0f});
      ground.AddComponent<sr::BoxCollider>().size = {8, 1, 20};
    }
    for (int i = 0; i < kTriggers; ++i) {
      sr::GameObject& gate = world_.CreateObject("gate");
      gate.transform().SetPosition({(i % 2) ? 1.5f : -1.5f, 1, 3.0f * i});
      auto& box = gate.AddComponent<sr::BoxCollider>();
      box.size = {2.5f, 2, 0.5f};
      box.isTrigger = true;
    }
    sr::GameObject& runner = world_.CreateObject("runner");
    runner_ = &runner.transform();
    runner.AddComponent<sr::Rigidbody>().isKinematic = true;
    auto& body = runner.AddComponent<sr::CapsuleCollider>();
    body.isTrigger = true;
    for (int s = 0; s < kStacks; ++s) {
      sr::GameObject& stack = world_.CreateObject("stack");
      stack.transform().SetPosition(StackHome(s, 0));
      stacks_.push_back(&stack.transform());
      for (int p = 0; p < kPlatesPerStack; ++p) {
        sr::GameObject& plate = world_.CreateObject("plate", &stack.transform());
        plate.transform().SetLocalPosition({0, 0.06f * p, 0});
        auto& rb = plate.AddComponent<sr::Rigidbody>();
        rb.isKinematic = true;
        rb.useGravity = false;
        plate.AddComponent<sr::BoxCollider>().size = {0.6f, 0.05f, 0.6f};
        plates_.push_back(&plate.transform());
      }
    }
    Tick();
  }

  // The game's side of a tick: stacks carried forward, plates swaying in their slots.
  void Move() {
    ++tick_;
    runner_->SetPosition({0, 1, 0.2f * (tick_ % 1500)});
    for (int s = 0; s < kStacks; ++s) stacks_[s]->SetPosition(StackHome(s, tick_));
    for (std::size_t i = 0; i < plates_.size(); ++i) {
      const float p = static_cast<float>(i % kPlatesPerStack);
      const float sway = 0.002f * p * std::sin(0.1f * tick_ + 0.05f * p);
      plates_[i]->SetLocalPosition({sway, 0.06f * p, 0});
    }
  }
  void Tick() {
    Move();
    physics_.PhysicsStep(kStep);
  }
  sr::PhysicsWorld& physics() { return physics_; }

 private:
  static Vec3 StackHome(int s, int tick) {
    return {(s % 2) ? 1.2f : -1.2f, 1, 15.0f * (s / 2) + 0.2f * (tick % 150)};
  }

  sr::World world_;
  sr::PhysicsWorld physics_{world_};
  sr::Transform* runner_ = nullptr;
  std::vector<sr::Transform*> stacks_;
  std::vector<sr::Transform*> plates_;
  int tick_ = 0;
};

// This thread's processor time: on a shared machine, time spent switched out is not ours.
double ThreadSeconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The physics step alone: the plates' new places are set outside the timing.
void BM_PhysicsTick2000Plates100Triggers(benchmark::State& state) {
  Level level;
  for (auto _ : state) {
    level.Move();
    const double start = ThreadSeconds();
    level.physics().PhysicsStep(kStep);
    state.SetIterationTime(ThreadSeconds() - start);
  }
}
BENCHMARK(BM_PhysicsTick2000Plates100Triggers)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Gates stacked at one spot, each with its table of plates: every table plate stands in every
// gate's trigger, and nothing listens to those meetings; only the runner's trigger, passing
// through, hears what it touches.
class GatesAtOneSpot {
 public:
  explicit GatesAtOneSpot(int gates) {
    for (int g = 0; g < gates; ++g) {
      sr::GameObject& gate = world_.CreateObject("gate");
      gate.transform().SetPosition({1.6f, 1, 10});
      auto& box = gate.AddComponent<sr::BoxCollider>();
      box.size = {3, 2, 0.5f};
      box.isTrigger = true;
      for (int p = 0; p < kPlatesPerTable; ++p) {
        sr::GameObject& plate = world_.CreateObject("table plate");
        plate.transform().SetPosition({1.6f, 0.5f + 0.06f * p, 10});
        auto& rb = plate.AddComponent<sr::Rigidbody>();
        rb.isKinematic = true;
        rb.useGravity = false;
        rb.crowd = true;
        plate.AddComponent<sr::BoxCollider>().size = {0.6f, 0.05f, 0.6f};
      }
    }
    sr::GameObject& runner = world_.CreateObject("runner");
    runner_ = &runner.transform();
    runner.AddComponent<sr::Rigidbody>().isKinematic = true;
    runner.AddComponent<sr::CapsuleCollider>().isTrigger = true;
    runner.AddComponent<Listener>();
    Tick();
  }
  void Move() { runner_->SetPosition({1.6f, 1, 0.2f * (++tick_ % 100)}); }
  void Tick() {
    Move();
    physics_.PhysicsStep(kStep);
  }
  sr::PhysicsWorld& physics() { return physics_; }

 private:
  static constexpr int kPlatesPerTable = 25;
  struct Listener : sr::Component {
    void OnTriggerContact(sr::Collider&) override {}
  };

  sr::World world_;
  sr::PhysicsWorld physics_{world_};
  sr::Transform* runner_ = nullptr;
  int tick_ = 0;
};

void BM_PhysicsTickGatesAtOneSpot(benchmark::State& state) {
  GatesAtOneSpot level(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    level.Move();
    const double start = ThreadSeconds();
    level.physics().PhysicsStep(kStep);
    state.SetIterationTime(ThreadSeconds() - start);
  }
}
BENCHMARK(BM_PhysicsTickGatesAtOneSpot)
    ->Arg(20)
    ->Arg(200)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
