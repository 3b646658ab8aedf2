/*
 * Loops a press-and-drag demonstration as a sequence whose waits match the lengths of the tweens
 * it starts. Hide replaces that sequence with one that fades the group and then switches the
 * object off.
 */
#include "game/ui/set_off_hint.h"

#include "platform/core/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_tweens.h"

namespace sr {
namespace {

constexpr float kPressSeconds = 0.25f;
constexpr float kDragSeconds = 0.8f;
constexpr float kRestSeconds = 0.5f;  // between two demonstrations
constexpr float kFadeSeconds = 0.3f;
constexpr float kPressedScale = 0.85f;

}  // namespace

void SetOffHint::OnEnable() {
  // FadeAway leaves the group at alpha 0, so a hint enabled again has to be made visible first.
  if (CanvasGroup* g = group.get()) g->alpha = 1;
  StartSequence(Demonstrate());
}

Sequence SetOffHint::Demonstrate() {
  UiRect* h = hand.get();
  if (!h) co_return;
  // Read once, outside the loop, so every round returns to the same spot instead of drifting
  // right.
  const Vec2 start = h->anchoredPosition();
  Tweens& tweens = world().tweens();
  for (;;) {
    h->SetAnchoredPosition(start);
    h->transform().SetLocalScale(Vec3(1));
    tweens.Scale(h->transform(), kPressedScale, kPressSeconds).SetEase(Ease::OutQuad);
    if (Image* r = ring.get()) {
      r->color.a = 0.9f;
      r->transform().SetLocalScale(Vec3(0.4f));
      // Growing and fading take 1.05 seconds, the press and the drag together, so the ring is gone
      // as the hand lets go.
      tweens.Scale(r->transform(), 1.3f, kPressSeconds + kDragSeconds);
      FadeTo(tweens, *r, 0, kPressSeconds + kDragSeconds);
    }
    co_await WaitSeconds{kPressSeconds};
    AnchorPosTo(tweens, *h, start + Vec2(dragDistance, 0), kDragSeconds).SetEase(Ease::InOutSine);
    co_await WaitSeconds{kDragSeconds};
    tweens.Scale(h->transform(), 1.0f, kPressSeconds).SetEase(Ease::OutBack);
    co_await WaitSeconds{kPressSeconds + kRestSeconds};
  }
}

void SetOffHint::Hide() {
  if (!gameObject().activeInHierarchy()) return;
  // Without this the demonstration would go on starting new tweens during the fade.
  StopAllSequences();
  StartSequence(FadeAway());
}

Sequence SetOffHint::FadeAway() {
  if (CanvasGroup* g = group.get())
    FadeTo(world().tweens(), *g, 0, kFadeSeconds);
  co_await WaitSeconds{kFadeSeconds};
  gameObject().SetActive(false);
}

}  // namespace sr
