/*
 * Runs one world: it brings objects and components to life, steps them through each frame and
 * takes them down again. Creation can be batched, so that components hear of it only once the
 * whole group stands. Destruction has two stages: retiring runs the last callbacks and parks the
 * memory in a graveyard, and CollectGarbage later drops the raw pointers and frees it. That gap
 * lets a component destroy itself from its own callback. Frame fixes the order of it all.
 */
#include "platform/core/world.h"

#include <algorithm>

#include "platform/core/erase_newest.h"

namespace sr {

// Remembers the world that was current so the destructor can put it back; nested worlds therefore
// have to end in reverse order. Both generators follow from one seed but start from different
// values.
World::World(WorldOptions options)
    : options_(options),
      random_(options.seed),
      effectsRandom_(~options.seed),
      log_(trace_),
      sequencer_(time_),
      delayedCalls_(time_) {
  previous_ = current_;
  current_ = this;
  trace_.SetClock([this] { return std::pair{time_.frameCount(), time_.time()}; });
}

World::~World() {
  current_ = this;
  RetireRoots([](const GameObject&) { return true; });
  components_.clear();
  frameTicking_.clear();
  lateTicking_.clear();
  physicsTicking_.clear();
  graveyard_.clear();
  current_ = previous_;
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
  std::unique_ptr<GameObject> object(new (sceneMemory_) GameObject(*this, std::move(name)));
  GameObject& ref = *object;
  // slot_ is the object's index in objects_, kept true by RetireTree so that removal needs no
  // search.
  ref.slot_ = objects_.size();
  objects_.push_back(std::move(object));
  roots_.push_back(&ref);
  if (parent) ref.transform().SetParent(parent, false);
  return ref;
}

void World::SetRoot(GameObject& object, bool isRoot) {
  if (isRoot) roots_.push_back(&object);
  else EraseNewestFirst(roots_, &object);
}

GameObject& World::Instantiate(const Template& tmpl, Vec3 position, Quat rotation,
                               Transform* parent) {
  // Holds back OnCreate until the object is built and placed; otherwise components would see the
  // position from before SetPositionAndRotation.
  BeginCreationBatch();
  GameObject& object = CreateObject(tmpl.name, parent);
  if (tmpl.build) tmpl.build(object);
  object.transform().SetPositionAndRotation(position, rotation);
  EndCreationBatch();
  return object;
}

GameObject& World::Instantiate(const Template& tmpl, Transform* parent) {
  BeginCreationBatch();
  GameObject& object = CreateObject(tmpl.name, parent);
  if (tmpl.build) tmpl.build(object);
  EndCreationBatch();
  return object;
}

void World::EndCreationBatch() {
  if (--batchDepth_ > 0) return;
  // Creation steps may instantiate more; those join the end of this queue.
  for (std::size_t i = 0; i < creationQueue_.size(); ++i) {
    Component& c = *creationQueue_[i];
    if (!c.destroyed_ && !c.created_ && c.owner_->activeInHierarchy()) CreateComponent(c);
  }
  creationQueue_.clear();
}

void World::Register(Component& component) {
  components_.push_back(&component);
  const std::uint8_t idle = component.idleCalls_;
  if (!(idle & Component::kFrameTickIdle)) frameTicking_.push_back(&component);
  if (!(idle & Component::kLateTickIdle)) lateTicking_.push_back(&component);
  if (!(idle & Component::kPhysicsTickIdle)) physicsTicking_.push_back(&component);
  if (component.owner_->activeInHierarchy()) CreateComponent(component);
}

void World::CreateComponent(Component& c) {
  if (c.created_ || c.destroyed_) return;
  if (batchDepth_ > 0) {
    creationQueue_.push_back(&c);
    return;
  }
  // Set before the call, so that OnCreate cannot be entered twice.
  c.created_ = true;
  c.OnCreate();
  // OnCreate may have destroyed or disabled the component, switched its object off, or already led
  // to OnEnable.
  if (c.destroyed_ || !c.enabled_ || !c.owner_->activeInHierarchy() || c.callbacksEnabled_) return;
  c.callbacksEnabled_ = true;
  c.OnEnable();
  QueueFirstFrame(c);
}

void World::QueueFirstFrame(Component& c) {
  if (c.started_ || c.queuedForFirstFrame_) return;
  // Nothing to start and nothing to tick: there is no first frame to wait for.
  if ((c.idleCalls_ & Component::kNoFrameCalls) == Component::kNoFrameCalls) {
    c.started_ = true;
    return;
  }
  c.queuedForFirstFrame_ = true;
  firstFrameQueue_.push_back(&c);
}

void World::RunFirstFrames() {
  // The two lists trade places and keep their room: a frame that starts thousands of new
  // plates' components allocates nothing for it.
  std::vector<Component*>& due = firstFrameDue_;
  due.clear();
  due.swap(firstFrameQueue_);
  // Components queued by these calls go into the emptied firstFrameQueue_ and start next frame.
  for (Component* c : due) {
    c->queuedForFirstFrame_ = false;
    // Switched off since it was queued: it is queued again when it comes back on.
    if (c->destroyed_ || c->started_ || !c->callbacksEnabled_) continue;
    c->started_ = true;
    c->OnFirstFrame();
  }
}

template <class F>
void World::ForEachTicking(std::vector<Component*>& list, std::uint8_t idleBit, F&& f) {
  // Components added during the loop are not started yet, so the size taken here suffices.
  const std::size_t count = list.size();
  bool idleSeen = false;
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (!c->started_ || !c->callbacksEnabled_ || c->destroyed_) continue;
    f(*c);
    // Read after the call: if the bit was set during it, that call was the component's last from
    // this list.
    idleSeen |= (c->idleCalls_ & idleBit) != 0;
  }
  if (idleSeen)
    std::erase_if(list, [idleBit](Component* c) { return (c->idleCalls_ & idleBit) != 0; });
}

void World::SendTriggerContact(GameObject& receiver, Collider& other) {
  if (receiver.destroyed_) return;
  for (std::size_t i = 0; i < receiver.components_.size(); ++i) {
    Component& c = *receiver.components_[i];
    // callbacksEnabled_ is not asked, so a disabled component still hears of contacts.
    if (c.created_ && !c.destroyed_) c.OnTriggerContact(other);
  }
}

void World::Destroy(GameObject& object, float delay) {
  if (object.destroyed_) return;
  // Counted in scaled game time: 0.5 s asked for at clock 2 s falls due at 2500000000 ns.
  if (delay > 0) timedDestroys_.emplace_back(time_.clockNanos() + SecondsToNanos(delay), object);
  else destroyQueue_.emplace_back(object);
}

void World::Destroy(Component& component) {
  if (!component.destroyed_) componentDestroyQueue_.emplace_back(component);
}

void World::DestroyImmediate(GameObject& object) {
  if (!object.destroyed_) RetireObject(object);
}

void World::KeepAcrossLoads(GameObject& object) {
  // Unloading tests only roots for the flag, so a kept child would go down with its parent.
  if (object.transform().parent()) object.transform().SetParent(nullptr, true);
  object.keptAcrossLoads_ = true;
}

void World::RetireObject(GameObject& object) {
  if (object.activeInHierarchy_) object.Deactivate();
  if (object.transform().parent()) {
    object.transform().DetachFromParent();
  } else if (!retiringRoots_) {
    EraseNewestFirst(roots_, &object);
  }
  RetireTree(object);
}

void World::RetireTree(GameObject& object) {
  // Set first, so a Destroy of this object from an OnDestroy below returns at once.
  object.destroyed_ = true;
  for (auto& c : object.components_) {
    if (c->destroyed_) continue;
    if (c->created_) c->OnDestroy();
    c->StopAllSequences();
    c->destroyed_ = true;
    object.Forget(*c);
    c->EndLife();
  }
  object.EndLife();
  for (Transform* child : object.transform().children()) RetireTree(child->gameObject());
  // The memory stays until the end of the frame: the caller may be one of these components.
  const std::size_t slot = object.slot_;
  // The slot is read after the children have gone, as their removals may have moved this object.
  // The last object fills the gap: with five objects, removing slot 1 moves slot 4 there and
  // leaves four.
  graveyard_.push_back(std::move(objects_[slot]));
  if (slot + 1 != objects_.size()) {
    objects_[slot] = std::move(objects_.back());
    objects_[slot]->slot_ = slot;
  }
  objects_.pop_back();
}

void World::RetireComponent(Component& c) {
  if (c.destroyed_) return;
  if (c.callbacksEnabled_) {
    c.callbacksEnabled_ = false;
    c.OnDisable();
  }
  if (c.created_) c.OnDestroy();
  c.StopAllSequences();
  c.destroyed_ = true;
  c.owner_->Forget(c);
  c.EndLife();
  auto& list = c.owner_->components_;
  const auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
  componentGraveyard_.push_back(std::move(*it));
  list.erase(it);
}

void World::ProcessDeferredDestruction() {
  const Nanos now = time_.clockNanos();
  for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
    if (it->first <= now) {
      // Null if the object has died meanwhile; one due now still goes in this frame.
      if (GameObject* object = it->second.get()) destroyQueue_.emplace_back(*object);
      it = timedDestroys_.erase(it);
    } else {
      ++it;
    }
  }
  // Destroying may queue more destruction; those wait for the next frame.
  std::vector<Ref<Component>> components;
  components.swap(componentDestroyQueue_);
  for (auto& c : components)
    if (Component* live = c.get()) RetireComponent(*live);
  std::vector<Ref<GameObject>> objects;
  objects.swap(destroyQueue_);
  for (auto& o : objects)
    if (GameObject* live = o.get()) RetireObject(*live);
}

void World::CollectGarbage() {
  if (graveyard_.empty() && componentGraveyard_.empty()) return;
  const auto gone = [](Component* c) { return c->destroyed_; };
  // The test reads each component, so all the lists are swept before the graveyards free anything.
  std::erase_if(components_, gone);
  std::erase_if(frameTicking_, gone);
  std::erase_if(lateTicking_, gone);
  std::erase_if(physicsTicking_, gone);
  std::erase_if(firstFrameQueue_, gone);
  graveyard_.clear();
  componentGraveyard_.clear();
}

GameObject* World::FindObject(std::string_view name) const {
  for (const auto& object : objects_)
    if (object->name() == name) return object.get();
  return nullptr;
}

template <class Leaves>
void World::RetireRoots(Leaves leaves) {
  // Roots leave in scene order and stay listed, marked as destroyed, until one sweep at the
  // end: thousands of roots (plates thrown onto the track) leave in linear time.
  retiringRoots_ = true;
  // Walks a copy, since callbacks may add roots; those are not visited. A root already retired by
  // an earlier one's callback is skipped by its mark.
  for (GameObject* root : std::vector<GameObject*>(roots_))
    if (!root->destroyed_ && leaves(*root)) RetireObject(*root);
  retiringRoots_ = false;
  std::erase_if(roots_, [](const GameObject* root) { return root->destroyed_; });
}

void World::UnloadScene() {
  for (System* system : systems_) system->SceneUnloading();
  RetireRoots([](const GameObject& root) { return !root.keptAcrossLoads_; });
  // Frees memory at once, so no component of a departing object may still be running up the call
  // stack.
  CollectGarbage();
}

void World::LoadSceneNow(int index) {
  if (index < 0 || index >= scenes_.sceneCount()) return;
  // Cleared before the builder runs, so a load requested while building survives until Frame next
  // looks for one.
  scenes_.pending_.reset();
  UnloadScene();
  scenes_.active_ = index;
  trace_.Emit("scene_load", {{"index", index}});
  // The whole scene stands before the first OnCreate, so components can find objects built after
  // their own.
  BeginCreationBatch();
  scenes_.builders_[index](*this);
  EndCreationBatch();
}

void World::Frame(Nanos real) {
  current_ = this;
  time_.BeginFrame(real);

  input_.BeginFrame();
  for (InputSource* source : inputSources_) source->Poll(time_.frameCount(), input_);

  const Nanos step = time_.fixedStepNanos();
  // With a 20 ms step, a 50 ms frame runs two ticks and carries 10 ms over; another such frame
  // then runs three.
  physicsDebt_ += time_.frameDeltaNanos();
  for (int ticks = 0; physicsDebt_ >= step; ++ticks) {
    if (ticks == options_.maxPhysicsTicksPerFrame) {
      // At the cap the backlog is dropped so that a slow frame does not burden the next ones; only
      // the part below one step stays: 50 ms left becomes 10.
      physicsDebt_ %= step;
      break;
    }
    physicsDebt_ -= step;
    ForEachTicking(physicsTicking_, Component::kPhysicsTickIdle,
                   [](Component& c) { c.OnPhysicsTick(); });
    for (System* system : systems_) system->PhysicsStep(time_.fixedDeltaTime());
  }

  RunFirstFrames();
  ForEachTicking(frameTicking_, Component::kFrameTickIdle, [](Component& c) { c.OnTick(); });
  sequencer_.ResumeTimed();
  delayedCalls_.RunDue();
  tweens_.Update(time_.deltaTime());
  // After sequences, delayed calls and tweens, so late ticks see what those have changed this
  // frame.
  ForEachTicking(lateTicking_, Component::kLateTickIdle, [](Component& c) { c.OnLateTick(); });
  for (System* system : systems_) system->Draw();
  sequencer_.ResumeEndOfFrame();
  // After drawing, so objects queued for destruction during the ticks are still live in Draw.
  ProcessDeferredDestruction();
  if (scenes_.pending_) LoadSceneNow(*scenes_.pending_);
  CollectGarbage();
}

}  // namespace sr
