#pragma once

#include <cstdint>
#include <queue>
#include <string>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/time.h"

namespace sr {

class Component;

// Calls of components' operations by name after a number of seconds of game time.
class DelayedCalls {
 public:
  explicit DelayedCalls(const Time& time) : time_(time) {}

  void Schedule(Component& owner, std::string name, float seconds);
  void CancelAllOf(const Component& owner);
  bool HasPending(const Component& owner) const;
  // Frame loop: runs the calls that are due, in the order they fall due.
  void RunDue();

 private:
  struct Call {
    Nanos due;
    std::uint64_t order;
    Ref<Component> owner;
    std::string name;
    std::uint64_t generation;
    bool operator>(const Call& other) const {
      return due != other.due ? due > other.due : order > other.order;
    }
  };

  std::uint64_t GenerationOf(const Component& owner) const;

  const Time& time_;
  std::uint64_t nextOrder_ = 0;
  std::priority_queue<Call, std::vector<Call>, std::greater<Call>> queue_;
  // Cancelling bumps the owner's generation; calls of an older generation are dropped.
  std::vector<std::pair<const Component*, std::uint64_t>> generations_;
};

}  // namespace sr
