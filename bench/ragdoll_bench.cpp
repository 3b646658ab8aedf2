#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "content/game/runner.h"
#include "game/flow/game_settings.h"
#include "game/flow/level_manager.h"
#include "game/flow/settings.h"
#include "game/runner/ragdoll_controller.h"
#include "game/stacks/stack_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_joint.h"
#include "platform/physics/rigidbody.h"
#include "platform/testing/test_world.h"

namespace {

// Ground, the level manager and the game's runner with its plates, running.
struct Scene {
  Scene() {
    tw->CreateObject("Settings").AddComponent<sr::Settings>()._settings = &tuning;
    level = &tw->CreateObject("LevelManager").AddComponent<sr::LevelManager>();
    sr::GameObject& ground = tw->CreateObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<sr::BoxCollider>().size = {20, 1, 200};
    runner = &sr::BuildRunner(tw.world());
    tw.Step(2);
    level->state = sr::LevelState::Playing;
    tw.Step(30);
  }

  sr::GameSettings tuning;
  sr::TestWorld tw;
  sr::LevelManager* level = nullptr;
  sr::GameObject* runner = nullptr;
};

// The frame in which the figure goes limp: its bodies turn dynamic, its joints form, its
// colliders join the world and the animator goes.
void BM_RagdollOnFrame(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<Scene>();
    auto* ragdoll = scene->runner->GetComponentInChildren<sr::RagdollController>();
    state.ResumeTiming();
    ragdoll->SetRagdoll(true);
    scene->tw->Frame(20'000'000);  // one frame holding one physics step
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RagdollOnFrame)->Unit(benchmark::kMillisecond);

// The knockout as the game plays it: limp, and both hands' plates let go.
void BM_KnockoutFrame(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<Scene>();
    auto* rules = scene->runner->GetComponent<sr::StackManager>();
    state.ResumeTiming();
    scene->level->LoseGame();
    rules->ObstacleLossEvent.Raise();
    scene->tw->Frame(20'000'000);
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_KnockoutFrame)->Unit(benchmark::kMillisecond);

// A frame of a limp figure falling onto the ground.
void BM_LimpFrame(benchmark::State& state) {
  Scene scene;
  scene.runner->GetComponentInChildren<sr::RagdollController>()->SetRagdoll(true);
  for (auto _ : state) scene.tw->Frame(20'000'000);
}
BENCHMARK(BM_LimpFrame)->Unit(benchmark::kMicrosecond);

// A frame of the playing runner, animated, with its rig inert (1) and with the rig taken off (0),
// which shows what the inert rig costs.
void BM_RunningFrame(benchmark::State& state) {
  Scene scene;
  if (state.range(0) == 0) {
    std::vector<sr::PhysicsJoint*> joints;
    std::vector<sr::Rigidbody*> bodies;
    std::vector<sr::Collider*> colliders;
    sr::GameObject& model =
        scene.runner->GetComponentInChildren<sr::RagdollController>()->gameObject();
    model.GetComponentsInChildren(joints, true);
    model.GetComponentsInChildren(bodies, true);
    model.GetComponentsInChildren(colliders, true);
    for (auto* c : joints) scene.tw->Destroy(*c);
    for (auto* c : colliders) scene.tw->Destroy(*c);
    for (auto* c : bodies) scene.tw->Destroy(*c);
    scene.tw.Step();
  }
  for (auto _ : state) scene.tw->Frame(16'666'667);
}
BENCHMARK(BM_RunningFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
