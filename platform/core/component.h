#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/sequence.h"

namespace sr {

class GameObject;
class Transform;
class World;
class Collider;

// Engine classes looked up on hot paths (a new plate's physics, the interface every frame).
// A class that heads a family names itself `FamilyHead`, its own bit `kFamily` and, in
// `kFamilies`, its bases' bits with its own; subclasses inherit all three. A lookup passes
// over the components of other families without the type system's cast.
enum ComponentFamily : std::uint8_t {
  kColliderFamily = 1,
  kControllerFamily = 2,
  kRigidbodyFamily = 4,
  kGraphicFamily = 8,
  kSelectableFamily = 16,
  kCanvasGroupFamily = 32,
  kUiRectFamily = 64,
};

template <class T>
concept InFamily = requires {
  typename T::FamilyHead;
  { T::kFamily } -> std::convertible_to<std::uint8_t>;
  { T::kFamilies } -> std::convertible_to<std::uint8_t>;
};

template <class T>
constexpr std::uint8_t FamiliesOf() {
  if constexpr (InFamily<T>) {
    static_assert(std::is_base_of_v<typename T::FamilyHead, T> && (T::kFamilies & T::kFamily),
                  "a family's classes derive from its head, whose bit they carry");
    return T::kFamilies;
  } else {
    return 0;
  }
}

// A piece of behaviour on a scene object. The engine calls, in this order of a life:
// creation (when its object is first active), enable, first frame (before its first frame
// tick), frame, late and physics ticks and trigger contacts while active and enabled,
// disable, destroy.
class Component : public Tracked {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  // The ComponentFamily bits of this one's class.
  std::uint8_t families() const { return families_; }

  // Timed sequences: the first step runs at once; they end when the object is destroyed or
  // switched off.
  SequenceId StartSequence(Sequence sequence);
  void StopSequence(SequenceId id);
  void StopAllSequences();

  // Delayed calls by name: `RegisterCall` makes an operation callable by `CallLater`.
  void RegisterCall(std::string name, std::function<void()> operation);
  void CallLater(std::string_view name, float seconds);
  void CancelCalls();
  bool HasPendingCalls() const;
  // Runs a registered operation now; false when no operation has that name.
  bool CallByName(std::string_view name);

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnFirstFrame() {}
  // The do-nothing ticks note that the class has none: the world stops calling them. An
  // override does its own work and never calls these.
  virtual void OnTick() { idleCalls_ |= kFrameTickIdle; }
  virtual void OnLateTick() { idleCalls_ |= kLateTickIdle; }
  virtual void OnPhysicsTick() { idleCalls_ |= kPhysicsTickIdle; }
  virtual void OnTriggerContact(Collider& /*other*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class World;
  friend class ComponentEvents;
  template <class T>
  friend struct IdleCallProbe;

  enum IdleCall : std::uint8_t {
    kFrameTickIdle = 1,
    kLateTickIdle = 2,
    kPhysicsTickIdle = 4,
    kFirstFrameIdle = 8,  // this and the contact bit are only ever known from the class
    kNoFrameCalls = kFrameTickIdle | kLateTickIdle | kPhysicsTickIdle | kFirstFrameIdle,
    kContactIdle = 16,
  };

  GameObject* owner_ = nullptr;
  std::uint8_t idleCalls_ = 0;  // IdleCall bits: the calls that do nothing for this one
  std::uint8_t families_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool callbacksEnabled_ = false;  // OnEnable ran and OnDisable has not
  bool destroyed_ = false;
  bool queuedForFirstFrame_ = false;
  std::vector<std::pair<std::string, std::function<void()>>> calls_;
};

// The calls a component class leaves as they are: a class whose tick is still the
// do-nothing one never joins that tick's list, and one with nothing to do on any frame is
// never queued for its first, so a thousand new plates' renderers and bodies cost their
// first frame nothing. An object none of whose classes hears trigger contacts is told of none.
template <class T>
struct IdleCallProbe : T {
  using Base = Component;
  // A call the class does not override is still named as the base's own.
  template <class Call, class BaseCall>
  static constexpr std::uint8_t IdleIf(Call, BaseCall, Base::IdleCall bit) {
    return std::is_same_v<Call, BaseCall> ? bit : 0;
  }
  static constexpr std::uint8_t kIdle =
      IdleIf(&IdleCallProbe::OnTick, &Base::OnTick, Base::kFrameTickIdle) |
      IdleIf(&IdleCallProbe::OnLateTick, &Base::OnLateTick, Base::kLateTickIdle) |
      IdleIf(&IdleCallProbe::OnPhysicsTick, &Base::OnPhysicsTick, Base::kPhysicsTickIdle) |
      IdleIf(&IdleCallProbe::OnFirstFrame, &Base::OnFirstFrame, Base::kFirstFrameIdle) |
      IdleIf(&IdleCallProbe::OnTriggerContact, &Base::OnTriggerContact, Base::kContactIdle);
};

// The component as a T, or null.
template <class T, class C>
T* ComponentAs(C* component) {
  using Plain = std::remove_const_t<T>;
  if constexpr (InFamily<Plain>) {
    if (!(component->families() & Plain::kFamily)) return nullptr;
    // Only the head's subclasses carry its bit.
    if constexpr (std::is_same_v<Plain, typename Plain::FamilyHead>) return static_cast<T*>(component);
  }
  return dynamic_cast<T*>(component);
}

}  // namespace sr
