#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/easing.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace sr {

class Transform;
class Tweens;

// An animation of one value to an end value. It reads its start value on its first step after
// its delay, and dies with its target.
class Tween {
 public:
  virtual ~Tween() = default;

  Tween& SetEase(Ease ease) {
    ease_ = ease;
    return *this;
  }
  // Seconds of game time before the tween starts.
  Tween& SetDelay(float seconds) {
    delay_ = seconds > 0 ? seconds : 0;
    return *this;
  }
  Tween& OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
  }
  // Stops the tween where it is; with `complete` it jumps to its end and calls its callback.
  void Kill(bool complete = false);

  bool isActive() const { return !finished_; }
  virtual bool paused() const { return false; }
  float delay() const { return delay_; }
  float duration() const { return duration_; }

 protected:
  Tween(std::weak_ptr<char> target, bool hasTarget, float duration)
      : target_(std::move(target)), hasTarget_(hasTarget), duration_(duration > 0 ? duration : 0) {}
  virtual void Begin() = 0;
  // Applies the eased progress (may overshoot [0, 1] for back and elastic curves).
  virtual void Apply(float eased) = 0;
  virtual float Progress(float t) const { return Evaluate(ease_, t); }

 private:
  friend class Tweens;
  friend class TweenSequence;

  bool TargetGone() const { return hasTarget_ && target_.expired(); }
  // Moves the tween on by `seconds`; true once it has finished.
  bool Advance(float seconds);
  void Complete();

  std::weak_ptr<char> target_;
  bool hasTarget_;
  float duration_;
  float delay_ = 0;
  float elapsed_ = 0;
  Ease ease_ = kDefaultEase;
  bool started_ = false;
  bool finished_ = false;
  std::function<void()> onComplete_;
};

template <class V>
V Interpolate(const V& a, const V& b, float t) {
  return a + (b - a) * t;
}
template <>
Quat Interpolate(const Quat& a, const Quat& b, float t);
template <>
Color Interpolate(const Color& a, const Color& b, float t);

// A tween of any value reached through a getter and a setter.
template <class V>
class ValueTween final : public Tween {
 public:
  ValueTween(const Tracked* target, std::function<V()> get, std::function<void(V)> set, V end,
             float duration)
      : Tween(target ? target->LifeToken() : std::weak_ptr<char>{}, target != nullptr, duration),
        get_(std::move(get)),
        set_(std::move(set)),
        end_(end) {}

 private:
  void Begin() override { start_ = get_(); }
  void Apply(float eased) override { set_(Interpolate(start_, end_, eased)); }

  std::function<V()> get_;
  std::function<void(V)> set_;
  V start_{};
  V end_;
};

// Tweens, intervals and callbacks played one after another.
class TweenSequence final : public Tween {
 public:
  explicit TweenSequence(Tweens& owner) : Tween({}, false, 0), owner_(owner) {}

  TweenSequence& Append(Tween& tween);
  // Starts `tween` together with the tween appended last.
  TweenSequence& Join(Tween& tween);
  TweenSequence& AppendInterval(float seconds);
  TweenSequence& AppendCallback(std::function<void()> callback);
  TweenSequence& Play() {
    paused_ = false;
    return *this;
  }
  TweenSequence& Pause() {
    paused_ = true;
    return *this;
  }
  bool paused() const override { return paused_; }

 private:
  struct Item {
    float start;
    std::unique_ptr<Tween> tween;
    std::function<void()> callback;
    bool done = false;
  };
  void Begin() override {}
  void Apply(float) override;
  float Progress(float t) const override { return t; }
  void Place(Tween& tween, float start);

  Tweens& owner_;
  std::vector<Item> items_;
  float lastStart_ = 0;
  bool paused_ = false;
};

// The running tweens of one world, stepped once a frame after the delayed calls.
class Tweens {
 public:
  template <class V>
  Tween& To(const Tracked* target, std::function<V()> get, std::function<void(V)> set, V end,
            float duration) {
    return Add(std::make_unique<ValueTween<V>>(target, std::move(get), std::move(set), end, duration));
  }
  Tween& Move(Transform& transform, Vec3 end, float duration);
  Tween& LocalMove(Transform& transform, Vec3 end, float duration);
  Tween& Scale(Transform& transform, Vec3 end, float duration);
  Tween& Scale(Transform& transform, float end, float duration) {
    return Scale(transform, Vec3(end), duration);
  }
  // To a world rotation given as Euler angles in degrees, along the shorter arc.
  Tween& Rotate(Transform& transform, Vec3 endEuler, float duration);
  Tween& LocalRotate(Transform& transform, Quat end, float duration);
  // Moves to a local position in `jumps` hops of height `power`; the default curve is linear.
  Tween& LocalJump(Transform& transform, Vec3 end, float power, int jumps, float duration);
  TweenSequence& Sequence();

  // Kills every tween of this target, without completing them.
  void KillAll(const Tracked& target);
  std::size_t activeCount() const { return active_.size() + pending_.size(); }

  // Frame loop: steps every tween by `seconds` of game time; new tweens take their first step.
  void Update(float seconds);

 private:
  friend class TweenSequence;
  Tween& Add(std::unique_ptr<Tween> tween);
  // Hands a tween over to a sequence, which steps it from then on.
  std::unique_ptr<Tween> Adopt(Tween& tween);

  std::vector<std::unique_ptr<Tween>> active_;
  std::vector<std::unique_ptr<Tween>> pending_;
};

}  // namespace sr
