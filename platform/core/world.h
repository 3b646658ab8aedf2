#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/delayed_calls.h"
#include "platform/core/game_object.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_memory.h"
#include "platform/core/scenes.h"
#include "platform/core/sequence.h"
#include "platform/core/time.h"
#include "platform/core/trace.h"
#include "platform/core/tween.h"

namespace sr {

// A scene-object template: builds a fresh object tree under the root it is given.
struct Template {
  std::string name;
  std::function<void(GameObject& root)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

// An engine system that the frame loop drives at its fixed points.
class System {
 public:
  virtual ~System() = default;
  // After the physics ticks of one fixed step: simulate it and deliver its contacts.
  virtual void PhysicsStep(float /*seconds*/) {}
  // After the late ticks.
  virtual void Draw() {}
  // Before a scene is replaced, while its objects still exist.
  virtual void SceneUnloading() {}
};

// Physics ticks the game lets one frame catch up: 60 ms of game time, enough for a 20 fps
// frame; beyond that the game slows down rather than freezing while slow ticks pile up.
inline constexpr int kGameCatchUpTicks = 3;

struct WorldOptions {
  std::uint64_t seed = 1;
  // Most physics ticks one frame may run; the time they would have covered is dropped, so a
  // slow tick cannot schedule ever more ticks and a slow machine slows the game instead.
  // The game runs with kGameCatchUpTicks.
  int maxPhysicsTicksPerFrame = 8;
};

// The live game: scene objects, their components, the clocks and the frame loop.
//
// One frame, in order:
//   1. read input
//   2. zero or more physics ticks at the fixed step, each followed by the physics step and
//      its trigger contacts; at most maxPhysicsTicksPerFrame of them (the game allows
//      kGameCatchUpTicks = 3), the rest of the time owed is dropped
//   3. first-frame steps of new components
//   4. frame ticks
//   5. timed sequences whose wait of seconds (or for the next frame) has ended
//   6. delayed calls
//   7. tweens
//   8. late ticks
//   9. draw
//  10. sequences waiting for the end of the frame
//  11. deferred destruction
//  12. a pending scene load
class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world whose frame is running; the singletons' accessors create their objects here.
  static World* Current() { return current_; }

  Time& time() { return time_; }
  Random& random() { return random_; }
  // A second stream for what only looks different each time (how a loose plate tumbles):
  // drawing from it never shifts the game's own draws, so a seed still replays its run.
  Random& effectsRandom() { return effectsRandom_; }
  Input& input() { return input_; }
  Log& log() { return log_; }
  Trace& trace() { return trace_; }
  Scenes& scenes() { return scenes_; }
  Tweens& tweens() { return tweens_; }
  Sequencer& sequences() { return sequencer_; }
  DelayedCalls& delayedCalls() { return delayedCalls_; }

  // Backends the game reaches by type: the settings store, haptics, audio, the screen, ...
  template <class T>
  void Provide(T* service) {
    services_[std::type_index(typeid(T))] = service;
  }
  template <class T>
  T* Service() const {
    const auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }
  // Engine state of type T that belongs to this world (such as the list of its cameras):
  // made on first use, destroyed with the world after its objects.
  template <class T>
  T& Shared() {
    // A handful of kinds, looked up whenever a drawable switches on: comparing type names
    // by address beats hashing them.
    const std::type_info& type = typeid(T);
    for (const SharedState& state : shared_)
      if (*state.type == type) return *static_cast<T*>(state.value.get());
    shared_.push_back(SharedState{&type, std::make_shared<T>()});
    return *static_cast<T*>(shared_.back().value.get());
  }
  void AddSystem(System& system) { systems_.push_back(&system); }
  void RemoveSystem(System& system) { std::erase(systems_, &system); }
  void AddInputSource(InputSource& source) { inputSources_.push_back(&source); }
  void RemoveInputSource(InputSource& source) { std::erase(inputSources_, &source); }

  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  // A fresh copy of the template, placed in the world (under `parent` when given).
  GameObject& Instantiate(const Template& tmpl, Vec3 position, Quat rotation,
                          Transform* parent = nullptr);
  GameObject& Instantiate(const Template& tmpl, Transform* parent = nullptr);
  // At the end of this frame, or `delay` seconds of game time from now.
  void Destroy(GameObject& object, float delay = 0);
  void Destroy(Component& component);
  // Now: handles test empty and the object leaves its parent at once.
  void DestroyImmediate(GameObject& object);
  void KeepAcrossLoads(GameObject& object);

  // Creation steps of components added inside a batch wait until the outermost batch ends,
  // so a scene or template is complete before any of its components is created.
  void BeginCreationBatch() { ++batchDepth_; }
  void EndCreationBatch();

  // While a scene unloads, the roots that have left are still listed, marked as destroyed.
  const std::vector<GameObject*>& rootObjects() const { return roots_; }
  GameObject* FindObject(std::string_view name) const;
  // Scene order: root objects in creation order, each tree depth first.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (GameObject* root : roots_) {
      if (root->destroyed()) continue;
      if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    for (GameObject* root : roots_)
      if (!root->destroyed()) root->GetComponentsInChildren(out, includeInactive);
  }

  // Runs one frame that lasted `real` unscaled nanoseconds.
  void Frame(Nanos real);
  // Loads a scene at once (start-up, tests).
  void LoadSceneNow(int index);

  // The physics system's delivery of a trigger contact to every component of `receiver`.
  void SendTriggerContact(GameObject& receiver, Collider& other);

  std::size_t objectCount() const { return objects_.size(); }
  std::size_t componentCount() const { return components_.size(); }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  void Register(Component& component);
  void QueueFirstFrame(Component& component);
  void CreateComponent(Component& component);
  void RetireObject(GameObject& object);
  void RetireTree(GameObject& object);
  void SetRoot(GameObject& object, bool isRoot);
  void RunFirstFrames();
  void RetireComponent(Component& component);
  void ProcessDeferredDestruction();
  void CollectGarbage();
  void UnloadScene();
  template <class Leaves>
  void RetireRoots(Leaves leaves);
  template <class F>
  void ForEachTicking(std::vector<Component*>& list, std::uint8_t idleBit, F&& f);

  static inline World* current_ = nullptr;
  World* previous_ = nullptr;

  struct SharedState {
    const std::type_info* type;
    std::shared_ptr<void> value;
  };
  std::vector<SharedState> shared_;
  WorldOptions options_;
  Time time_;
  Random random_;
  Random effectsRandom_;
  Input input_;
  Trace trace_;
  Log log_;
  Scenes scenes_;
  Tweens tweens_;
  Sequencer sequencer_;
  DelayedCalls delayedCalls_;
  std::unordered_map<std::type_index, void*> services_;
  std::vector<System*> systems_;
  std::vector<InputSource*> inputSources_;

  SceneMemory sceneMemory_;  // before the objects: it outlives every one of them
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  bool retiringRoots_ = false;          // roots that leave now are swept from roots_ afterwards
  std::vector<Component*> components_;  // every live component, in creation order
  // Those of them whose class does something at each tick, in the same order.
  std::vector<Component*> frameTicking_;
  std::vector<Component*> lateTicking_;
  std::vector<Component*> physicsTicking_;
  std::vector<Component*> firstFrameQueue_;
  std::vector<Component*> firstFrameDue_;  // the queue being run
  std::vector<Component*> creationQueue_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<std::pair<Nanos, Ref<GameObject>>> timedDestroys_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  int batchDepth_ = 0;
  Nanos physicsDebt_ = 0;
};

// The class-wide `Instance` of a singleton component: the live one, or a new scene object
// named `objectName` carrying a new one.
template <class T>
class Singleton {
 public:
  static T& Get(std::string_view objectName) {
    if (T* live = instance_.get()) return *live;
    World& world = *World::Current();
    GameObject& object = world.CreateObject(std::string(objectName));
    T& created = object.AddComponent<T>();
    if (!instance_) instance_ = Ref<T>(created);
    return created;
  }
  static T* Live() { return instance_.get(); }
  // The creation step of each instance: true for the first, which becomes the live one.
  static bool Claim(T& candidate) {
    if (instance_ && instance_.get() != &candidate) return false;
    instance_ = Ref<T>(candidate);
    return true;
  }
  static void Reset() { instance_.reset(); }

 private:
  static inline Ref<T> instance_;
};

}  // namespace sr
