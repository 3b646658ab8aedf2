#pragma once

#include <cstddef>
#include <memory>

namespace sr {

class SceneMemory;

// Base of everything a weak handle can point at: scene objects and components.
class Tracked {
 public:
  // Made with the object, beside it: tokens made when first asked for, mid-frame among the
  // frame's short-lived memory, raised a window's peak memory by 15-60 MB at a big level end.
  Tracked() : life_(std::make_shared<char>(0)) {}
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked() = default;

  std::weak_ptr<char> LifeToken() const { return life_; }

  // Scene objects and components are made only in their world's memory (`new (memory) T`):
  // a plain `new` of one does not compile.
  static void* operator new(std::size_t size, SceneMemory& memory);
  static void operator delete(void* object);
  // Only for a constructor that throws inside `new (memory) T`.
  static void operator delete(void* object, SceneMemory& memory);

 protected:
  // Called when the engine retires the object: every handle to it tests empty from then on.
  void EndLife() { life_.reset(); }

 private:
  std::shared_ptr<char> life_;
};

// A reference that never dangles: it tests empty once its target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target), life_(target ? target->LifeToken() : std::weak_ptr<char>{}) {}
  Ref(T& target) : Ref(&target) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return life_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return !life_.expired(); }
  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  void reset() { *this = Ref(); }

 private:
  T* target_ = nullptr;
  std::weak_ptr<char> life_;
};

}  // namespace sr
