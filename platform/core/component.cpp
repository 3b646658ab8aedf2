/*
 * Ties a component to its object and world: activity depends on both its own flag and the
 * object's, while sequences and delayed calls are kept by the world under this component as owner.
 * Named operations live here, and the world's delayed calls come back through CallByName to run
 * them.
 */
#include "platform/core/component.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace sr {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled || destroyed_) return;
  enabled_ = enabled;
  // Until creation, or while the object is inactive, only the flag changes; GameObject::Activate
  // reads it later for components already created.
  if (!created_ || !owner_->activeInHierarchy()) return;
  if (enabled && !callbacksEnabled_) {
    // Set before the callback, so that a SetEnabled(false) made inside OnEnable still gets its
    // OnDisable.
    callbacksEnabled_ = true;
    OnEnable();
    world().QueueFirstFrame(*this);
  } else if (!enabled && callbacksEnabled_) {
    callbacksEnabled_ = false;
    OnDisable();
  }
}

SequenceId Component::StartSequence(Sequence sequence) {
  // A switched-off or destroyed object runs no sequences.
  if (destroyed_ || !owner_->activeInHierarchy()) return 0;
  return world().sequences().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceId id) { world().sequences().Stop(id); }
void Component::StopAllSequences() { world().sequences().StopAllOf(*this); }

void Component::RegisterCall(std::string name, std::function<void()> operation) {
  for (auto& [existing, call] : calls_) {
    // Registering a name again replaces its operation, so names stay unique and CallByName can
    // stop at the first match.
    if (existing == name) {
      call = std::move(operation);
      return;
    }
  }
  calls_.emplace_back(std::move(name), std::move(operation));
}

void Component::CallLater(std::string_view name, float seconds) {
  if (destroyed_) return;
  // Only the name is queued: the operation is looked up when the call falls due, so a replacement
  // made meanwhile is what runs.
  world().delayedCalls().Schedule(*this, std::string(name), seconds);
}

void Component::CancelCalls() { world().delayedCalls().CancelAllOf(*this); }
bool Component::HasPendingCalls() const { return world().delayedCalls().HasPending(*this); }

bool Component::CallByName(std::string_view name) {
  for (auto& [existing, call] : calls_) {
    if (existing == name) {
      auto operation = call;  // the call may register or replace operations
      operation();
      return true;
    }
  }
  return false;
}

}  // namespace sr
