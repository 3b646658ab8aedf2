#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/world.h"

namespace sr {

// Keeps despawned copies of templates switched off and hands them out again, so effects
// that come and go (coins, pop-ups, confetti) stop costing a build and a destruction each.
// One per world, reached as world.Service<ObjectPool>(); it registers itself as both.
// Templates are told apart by name. Pooled objects belong to the scene they were made in:
// a scene load forgets them.
class ObjectPool : public System {
 public:
  explicit ObjectPool(World& world);
  ~ObjectPool() override;
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // A despawned copy of `tmpl` placed at the world position and rotation (under `parent`
  // when given) and switched on again, so its enable callbacks run; a new copy when none
  // waits.
  GameObject& Spawn(const Template& tmpl, Vec3 position, Quat rotation,
                    Transform* parent = nullptr);
  // Switches the object off and keeps it for the next Spawn of its template; after `delay`
  // seconds of game time when given (a Spawn in between cancels it). An object the pool did
  // not make is destroyed instead, and one already being destroyed is only forgotten.
  void Despawn(GameObject& object, float delay = 0);

  // Despawned copies of a template waiting for reuse.
  std::size_t waitingCount(const std::string& templateName) const;
  bool IsSpawned(const GameObject& object) const;

  // Once a frame after the late ticks: despawns whose delay has run out.
  void Draw() override;
  void SceneUnloading() override;

 private:
  struct Instance {
    Ref<GameObject> object;
    std::string templateName;
    std::uint64_t life = 0;  // counts spawns, so a stale delayed despawn is recognised
    bool spawned = false;
  };
  struct DelayedDespawn {
    Nanos due;
    Ref<GameObject> object;
    std::uint64_t life;
  };

  Instance* Find(const GameObject& object);
  const Instance* Find(const GameObject& object) const;
  void DespawnNow(GameObject& object, Instance& instance);

  World& world_;
  std::unordered_map<const GameObject*, Instance> instances_;
  std::unordered_map<std::string, std::vector<Ref<GameObject>>> waiting_;
  std::vector<DelayedDespawn> delayed_;
};

}  // namespace sr
