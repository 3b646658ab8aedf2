/*
 * Recycles objects through a waiting list per template name, with a record for each object the
 * pool made. Spawn takes from the list or instantiates, Despawn puts back at once or queues the
 * object, and Draw carries out queued despawns once they are due. Objects are held through handles
 * that can turn null, so entries are checked again when used and dead ones dropped. The life
 * number in a record ties a queued despawn to the spawn it was meant for.
 */
#include "platform/anim/object_pool.h"

#include <algorithm>

namespace sr {

ObjectPool::ObjectPool(World& world) : world_(world) {
  world_.Provide<ObjectPool>(this);
  world_.AddSystem(*this);
}

ObjectPool::~ObjectPool() {
  world_.RemoveSystem(*this);
  // Withdraws the service only if it is still this pool, so that another one provided since stays
  // registered.
  if (world_.Service<ObjectPool>() == this) world_.Provide<ObjectPool>(nullptr);
}

ObjectPool::Instance* ObjectPool::Find(const GameObject& object) {
  const auto it = instances_.find(&object);
  // A destroyed object's address may be reused by a new one; the handle tells them apart.
  if (it == instances_.end() || it->second.object.get() != &object) return nullptr;
  return &it->second;
}

const ObjectPool::Instance* ObjectPool::Find(const GameObject& object) const {
  // The cast holds as long as the other Find only looks up and changes nothing.
  return const_cast<ObjectPool*>(this)->Find(object);
}

GameObject& ObjectPool::Spawn(const Template& tmpl, Vec3 position, Quat rotation,
                              Transform* parent) {
  auto& waiting = waiting_[tmpl.name];
  while (!waiting.empty()) {
    Ref<GameObject> ref = waiting.back();
    waiting.pop_back();
    GameObject* object = ref.get();
    Instance* instance = object && !object->destroyed() ? Find(*object) : nullptr;
    // The object was destroyed while it waited; its handle is already popped, so the loop simply
    // tries the next one.
    if (!instance) continue;
    instance->spawned = true;
    // A despawn queued in life 1 no longer matches once the object has been put away and spawned
    // again as life 2.
    ++instance->life;
    Transform& t = object->transform();
    // The parent comes first because the position and rotation are in world space; switching on
    // comes last so that enable callbacks see the final placement.
    t.SetParent(parent, false);
    t.SetPositionAndRotation(position, rotation);
    object->SetActive(true);
    return *object;
  }
  GameObject& object = world_.Instantiate(tmpl, position, rotation, parent);
  // Records of objects that no longer exist are swept out here, when a new copy is built, which
  // keeps the map from growing without end.
  std::erase_if(instances_, [](const auto& entry) { return !entry.second.object; });
  instances_[&object] = Instance{Ref<GameObject>(object), tmpl.name, 1, true};
  return object;
}

void ObjectPool::Despawn(GameObject& object, float delay) {
  if (object.destroyed()) {
    instances_.erase(&object);
    return;
  }
  Instance* instance = Find(object);
  if (!instance) {
    world_.log().Warning("\"" + object.name() +
                         "\" was not made by the object pool, so it is destroyed instead.");
    world_.Destroy(object, delay);
    return;
  }
  // A second despawn must do nothing: listed twice, the object would be handed to two callers.
  if (!instance->spawned) return;
  if (delay > 0) {
    delayed_.push_back({world_.time().clockNanos() + SecondsToNanos(delay), Ref<GameObject>(object),
                        instance->life});
    return;
  }
  DespawnNow(object, *instance);
}

void ObjectPool::DespawnNow(GameObject& object, Instance& instance) {
  instance.spawned = false;
  object.SetActive(false);
  // Out from under its parent, so that the parent's destruction does not take it along.
  object.transform().SetParent(nullptr, true);
  waiting_[instance.templateName].push_back(instance.object);
}

void ObjectPool::Draw() {
  if (delayed_.empty()) return;
  const Nanos now = world_.time().clockNanos();
  // Despawning never schedules more, so one pass over the due entries is enough.
  std::size_t kept = 0;
  for (std::size_t i = 0; i < delayed_.size(); ++i) {
    DelayedDespawn entry = delayed_[i];
    if (entry.due > now) {
      // Entries not yet due slide to the front in order. If only the second of three is still
      // pending, it moves to slot 0 and the resize leaves one.
      delayed_[kept++] = entry;
      continue;
    }
    GameObject* object = entry.object.get();
    Instance* instance = object && !object->destroyed() ? Find(*object) : nullptr;
    if (instance && instance->spawned && instance->life == entry.life)
      DespawnNow(*object, *instance);
  }
  delayed_.resize(kept);
}

void ObjectPool::SceneUnloading() {
  instances_.clear();
  waiting_.clear();
  delayed_.clear();
}

std::size_t ObjectPool::waitingCount(const std::string& templateName) const {
  // Uses find because indexing would add an empty list; handles of destroyed objects can linger
  // until Spawn pops them, so they are not counted.
  const auto it = waiting_.find(templateName);
  if (it == waiting_.end()) return 0;
  return static_cast<std::size_t>(
      std::count_if(it->second.begin(), it->second.end(),
                    [](const Ref<GameObject>& r) { return static_cast<bool>(r); }));
}

bool ObjectPool::IsSpawned(const GameObject& object) const {
  const Instance* instance = Find(object);
  return instance && instance->spawned;
}

}  // namespace sr
