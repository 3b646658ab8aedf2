#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/handle.h"

namespace sr {

// A control's notification (click, value changed, end of edit): listeners run in the order
// they were added. A listener bound to an owner is skipped once that owner is destroyed, so a
// control never calls into a dead component.
template <class... Args>
class UiEvent {
 public:
  void AddListener(std::function<void(Args...)> listener) {
    listeners_.push_back({{}, false, std::move(listener)});
  }
  void AddListener(const Tracked& owner, std::function<void(Args...)> listener) {
    listeners_.push_back({owner.LifeToken(), true, std::move(listener)});
  }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  // Listeners added while it runs wait for the next invocation.
  void Invoke(Args... args) const {
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
      const Listener& l = listeners_[i];
      if (l.owned && l.owner.expired()) continue;
      auto call = l.call;  // the listener may clear this event
      call(args...);
    }
  }

 private:
  struct Listener {
    std::weak_ptr<char> owner;
    bool owned;
    std::function<void(Args...)> call;
  };
  std::vector<Listener> listeners_;
};

}  // namespace sr
