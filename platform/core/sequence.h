#pragma once

#include <cstdint>
#include <exception>
#include <queue>
#include <utility>
#include <unordered_map>
#include <vector>

#include "platform/core/coroutine.h"
#include "platform/core/time.h"

namespace sr {

class Component;
class Sequencer;

using SequenceId = std::uint64_t;

// A timed sequence: a coroutine member of a component, run by Component::StartSequence.
//   Sequence Blink() { light.SetActive(false); co_await WaitSeconds{0.2f}; light.SetActive(true); }
class Sequence {
 public:
  struct promise_type {
    Sequencer* sequencer = nullptr;
    SequenceId id = 0;
    bool running = false;    // inside resume() right now
    bool cancelled = false;  // stopped while running: destroyed when it next suspends

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    suspend_always initial_suspend() noexcept { return {}; }
    suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = coroutine_handle<promise_type>;

  Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Sequence& operator=(Sequence&&) = delete;
  ~Sequence() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Sequence(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// Resumes after `seconds` of game time, after that frame's frame ticks.
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) const;
  void await_resume() const noexcept {}
};

// Resumes after `seconds` of real time, whatever the time scale.
struct WaitRealSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) const;
  void await_resume() const noexcept {}
};

// Resumes after this frame has been drawn.
struct WaitEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) const;
  void await_resume() const noexcept {}
};

// Resumes in the next frame, after its frame ticks.
struct WaitNextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) const;
  void await_resume() const noexcept {}
};

// Owns the running sequences of one world and resumes them at their points in the frame.
class Sequencer {
 public:
  explicit Sequencer(const Time& time) : time_(time) {}
  ~Sequencer();
  Sequencer(const Sequencer&) = delete;
  Sequencer& operator=(const Sequencer&) = delete;

  SequenceId Start(Component& owner, Sequence sequence);
  void Stop(SequenceId id);
  void StopAllOf(const Component& owner);
  bool IsRunning(SequenceId id) const { return running_.contains(id); }
  std::size_t runningCount() const { return running_.size(); }

  // Frame loop: waits of (real) seconds that have ended and waits for the next frame.
  void ResumeTimed();
  // Frame loop: waits for the end of the frame.
  void ResumeEndOfFrame();

 private:
  friend struct WaitSeconds;
  friend struct WaitRealSeconds;
  friend struct WaitEndOfFrame;
  friend struct WaitNextFrame;

  struct Wake {
    Nanos at;
    std::uint64_t order;
    SequenceId id;
    bool operator>(const Wake& other) const {
      return at != other.at ? at > other.at : order > other.order;
    }
  };
  using WakeQueue = std::priority_queue<Wake, std::vector<Wake>, std::greater<Wake>>;

  void Resume(SequenceId id);
  void Finish(SequenceId id, Sequence::Handle handle);

  struct Entry {
    Sequence::Handle handle;
    const Component* owner;
  };

  const Time& time_;
  SequenceId nextId_ = 1;
  std::uint64_t nextOrder_ = 0;
  std::unordered_map<SequenceId, Entry> running_;
  WakeQueue gameClock_;
  WakeQueue realClock_;
  std::vector<SequenceId> nextFrame_;
  std::vector<SequenceId> endOfFrame_;
  std::vector<SequenceId> swap_;
  std::vector<SequenceId> stopping_;
};

}  // namespace sr
