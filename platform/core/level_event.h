#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "platform/core/handle.h"

namespace sr {

// A parameterless multicast event. Listeners run in the order they subscribed; a listener
// whose owner has been destroyed is skipped.
class LevelEvent {
 public:
  void AddListener(const Tracked& owner, std::function<void()> listener) {
    listeners_.push_back({owner.LifeToken(), std::move(listener)});
  }
  void Raise() {
    // Listeners added while raising wait for the next raise.
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (listeners_[i].owner.expired()) continue;
      listeners_[i].call();  // growing at its end, the list leaves this one in place
    }
  }
  std::size_t listenerCount() const { return listeners_.size(); }

 private:
  struct Listener {
    std::weak_ptr<char> owner;
    std::function<void()> call;
  };
  // Every plate listens: growing in blocks, a long list is never moved to a larger one.
  std::deque<Listener> listeners_;
};

}  // namespace sr
