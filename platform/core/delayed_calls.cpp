#include "platform/core/delayed_calls.h"

#include <algorithm>

#include "platform/core/component.h"

namespace sr {

std::uint64_t DelayedCalls::GenerationOf(const Component& owner) const {
  for (const auto& [component, generation] : generations_)
    if (component == &owner) return generation;
  return 0;
}

void DelayedCalls::Schedule(Component& owner, std::string name, float seconds) {
  queue_.push({time_.clockNanos() + SecondsToNanos(seconds), nextOrder_++, Ref<Component>(owner),
               std::move(name), GenerationOf(owner)});
}

void DelayedCalls::CancelAllOf(const Component& owner) {
  for (auto& [component, generation] : generations_) {
    if (component == &owner) {
      ++generation;
      return;
    }
  }
  generations_.emplace_back(&owner, 1);
}

bool DelayedCalls::HasPending(const Component& owner) const {
  // Pending calls are few; a copy of the queue is cheap and keeps it untouched.
  auto copy = queue_;
  const std::uint64_t generation = GenerationOf(owner);
  for (; !copy.empty(); copy.pop())
    if (copy.top().owner.get() == &owner && copy.top().generation == generation) return true;
  return false;
}

void DelayedCalls::RunDue() {
  const std::uint64_t issuedBefore = nextOrder_;
  std::vector<Call> deferred;
  while (!queue_.empty() && queue_.top().due <= time_.clockNanos()) {
    Call call = queue_.top();
    queue_.pop();
    if (call.order >= issuedBefore) {
      deferred.push_back(std::move(call));  // scheduled by a call that ran now: next frame
      continue;
    }
    Component* owner = call.owner.get();
    if (!owner || call.generation != GenerationOf(*owner)) continue;
    owner->CallByName(call.name);
  }
  for (auto& call : deferred) queue_.push(std::move(call));
  // Forget generations of destroyed owners once nothing of theirs is queued.
  if (queue_.empty()) generations_.clear();
}

}  // namespace sr
