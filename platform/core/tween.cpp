/*
 * Steps animations from a start value to an end value, singly or grouped in sequences. A new tween
 * waits in pending_ until Update gives it a first step of zero seconds and moves it to active_.
 * Each step goes through Advance, which waits out the delay, calls Begin once, applies the eased
 * progress and completes at the end. A sequence takes its tweens out of those lists and steps them
 * from its own clock. Finished tweens are only flagged, and Update removes them last.
 */
#include "platform/core/tween.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace sr {

template <>
Quat Interpolate(const Quat& a, const Quat& b, float t) {
  return glm::slerp(a, b, t);
}
template <>
Color Interpolate(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

void Tween::Kill(bool complete) {
  if (finished_) return;
  if (complete) {
    // A tween killed before its first step still has to read its start value, since Apply mixes
    // from it.
    if (!started_) {
      started_ = true;
      Begin();
    }
    Apply(1.0f);
    Complete();
  }
  finished_ = true;
}

// The flag is set first, so a Kill from inside the callback does nothing. Moving the callback out
// keeps it alive while it runs, even if it sets a new one on this tween.
void Tween::Complete() {
  finished_ = true;
  if (onComplete_) {
    auto callback = std::move(onComplete_);
    callback();
  }
}

bool Tween::Advance(float seconds) {
  if (finished_) return true;
  if (TargetGone()) {
    finished_ = true;
    return true;
  }
  elapsed_ += seconds;
  if (elapsed_ < delay_) return false;
  if (!started_) {
    started_ = true;
    Begin();
  }
  // elapsed_ includes the delay: delay 0.5, duration 2 and elapsed 1 give t = 0.25. A zero
  // duration goes straight to the end.
  const float t = duration_ > 0 ? std::min(1.0f, (elapsed_ - delay_) / duration_) : 1.0f;
  Apply(Progress(t));
  if (t >= 1.0f) Complete();
  return finished_;
}

// The length is computed here, so set a tween's delay before placing it. Appending 1 s and joining
// 2 s starts both at 0 and makes the length 2, where the next Append starts.
void TweenSequence::Place(Tween& tween, float start) {
  Item item{start, owner_.Adopt(tween), {}};
  duration_ = std::max(duration_, start + tween.delay() + tween.duration());
  lastStart_ = start;
  items_.push_back(std::move(item));
}

TweenSequence& TweenSequence::Append(Tween& tween) {
  Place(tween, duration_);
  return *this;
}

TweenSequence& TweenSequence::Join(Tween& tween) {
  Place(tween, lastStart_);
  return *this;
}

// Leaves lastStart_ alone, so a Join after an interval still starts with the last placed tween.
TweenSequence& TweenSequence::AppendInterval(float seconds) {
  duration_ += std::max(0.0f, seconds);
  return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
  items_.push_back({duration_, nullptr, std::move(callback)});
  return *this;
}

// Progress is linear for a sequence, so t times the length is its clock in seconds; easing belongs
// to the children.
void TweenSequence::Apply(float t) {
  const float now = t * duration_;
  for (Item& item : items_) {
    if (item.done || now < item.start) continue;
    if (item.callback) {
      item.done = true;
      item.callback();
      continue;
    }
    // Step the child to where the sequence's clock says it should be.
    const float local = now - item.start;
    // With a start of 1, a clock of 1.5 and a child already at 0.2, the child moves on by 0.3.
    item.done = item.tween->Advance(std::max(0.0f, local - item.tween->elapsed_));
  }
}

// The reference stays good when the lists grow or the tween changes list, because the tween itself
// lives on the heap.
Tween& Tweens::Add(std::unique_ptr<Tween> tween) {
  pending_.push_back(std::move(tween));
  return *pending_.back();
}

// Searches from the back, pending_ first, because a tween given to a sequence has usually just
// been made. Null when neither list holds it.
std::unique_ptr<Tween> Tweens::Adopt(Tween& tween) {
  for (auto* list : {&pending_, &active_}) {
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
      if (it->get() == &tween) {
        auto owned = std::move(*it);
        // Turns the reverse iterator into a forward one to the same element.
        list->erase(std::next(it).base());
        return owned;
      }
    }
  }
  return nullptr;
}

TweenSequence& Tweens::Sequence() {
  return static_cast<TweenSequence&>(Add(std::make_unique<TweenSequence>(*this)));
}

namespace {
// Gives the tween the game object's life token, which Advance checks before the getter or setter
// uses the captured transform.
const Tracked* TargetOf(Transform& transform) { return &transform.gameObject(); }
}  // namespace

// The setter converts through the parent at each step, so the end stays a world point even if the
// parent moves.
Tween& Tweens::Move(Transform& t, Vec3 end, float duration) {
  return To<Vec3>(
      TargetOf(t), [&t] { return t.position(); }, [&t](Vec3 v) { t.SetPosition(v); }, end, duration);
}

Tween& Tweens::LocalMove(Transform& t, Vec3 end, float duration) {
  return To<Vec3>(
      TargetOf(t), [&t] { return t.localPosition(); }, [&t](Vec3 v) { t.SetLocalPosition(v); },
      end, duration);
}

Tween& Tweens::Scale(Transform& t, Vec3 end, float duration) {
  return To<Vec3>(
      TargetOf(t), [&t] { return t.localScale(); }, [&t](Vec3 v) { t.SetLocalScale(v); }, end,
      duration);
}

Tween& Tweens::Rotate(Transform& t, Vec3 endEuler, float duration) {
  return To<Quat>(
      TargetOf(t), [&t] { return t.rotation(); }, [&t](Quat q) { t.SetRotation(q); },
      FromEuler(endEuler), duration);
}

Tween& Tweens::LocalRotate(Transform& t, Quat end, float duration) {
  return To<Quat>(
      TargetOf(t), [&t] { return t.localRotation(); }, [&t](Quat q) { t.SetLocalRotation(q); },
      end, duration);
}

namespace {

// Travels on its curve while it rises and falls in parabolic hops.
class JumpTween final : public Tween {
 public:
  JumpTween(Transform& t, Vec3 end, float power, int jumps, float duration)
      : Tween(t.gameObject().LifeToken(), true, duration),
        transform_(t),
        end_(end),
        power_(power),
        jumps_(std::max(1, jumps)) {}

 private:
  void Begin() override { start_ = transform_.localPosition(); }
  void Apply(float eased) override {
    Vec3 p = Interpolate(start_, end_, eased);
    const float hop = eased * static_cast<float>(jumps_);
    // With 2 jumps, eased 0.25 gives phase 0.5 and the full height, power_. The cap keeps the end
    // in the last hop: hop 2 gives phase 1 and height 0.
    const float phase = hop - std::floor(std::min(hop, static_cast<float>(jumps_) - 1e-6f));
    p.y += power_ * 4.0f * phase * (1.0f - phase);
    transform_.SetLocalPosition(p);
  }

  Transform& transform_;
  Vec3 start_{};
  Vec3 end_;
  float power_;
  int jumps_;
};

}  // namespace

Tween& Tweens::LocalJump(Transform& t, Vec3 end, float power, int jumps, float duration) {
  return Add(std::make_unique<JumpTween>(t, end, power, jumps, duration)).SetEase(Ease::Linear);
}

// Kill only sets a flag here, so the lists keep their shape and a callback inside Update may call
// this.
void Tweens::KillAll(const Tracked& target) {
  const auto token = target.LifeToken().lock();
  auto matches = [&](const std::unique_ptr<Tween>& t) {
    // Without the hasTarget_ test, tweens with no target would match an expired token, as both
    // lock to null.
    return t->hasTarget_ && t->target_.lock() == token;
  };
  for (auto* list : {&active_, &pending_})
    for (auto& t : *list)
      if (matches(t)) t->Kill();
}

void Tweens::Update(float seconds) {
  // Index loops: callbacks may add tweens to pending_ while we step.
  for (std::size_t i = 0; i < active_.size(); ++i)
    if (!active_[i]->paused()) active_[i]->Advance(seconds);
  // Callbacks during the first steps may add more tweens, so each batch is swapped out before it
  // is walked, and the loop runs until none are left.
  while (!pending_.empty()) {
    std::vector<std::unique_ptr<Tween>> fresh;
    fresh.swap(pending_);
    for (auto& tween : fresh) {
      tween->Advance(0.0f);
      active_.push_back(std::move(tween));
    }
  }
  std::erase_if(active_, [](const std::unique_ptr<Tween>& t) { return t->finished_; });
}

}  // namespace sr
