/*
 * Resets the panel and plays its staggered entrance whenever it is enabled. Prepare must run
 * before Show, since the tweens grow from the scale and alpha it leaves.
 */
#include "game/ui/end_of_level_panel.h"

#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_tweens.h"

namespace sr {
namespace {

constexpr float kGrowSeconds = 0.4f;

void ClearAlpha(Image* image) {
  if (image) image->color.a = 0;
}

void GrowIn(Tweens& tweens, UiRect* element, float delay) {
  if (!element) return;
  tweens.Scale(element->transform(), 1.0f, kGrowSeconds).SetDelay(delay).SetEase(Ease::OutBounce);
}

}  // namespace

void EndOfLevelPanel::OnEnable() {
  Prepare();
  Show();
}

void EndOfLevelPanel::Prepare() {
  ClearAlpha(Background.get());
  ClearAlpha(FadeOut.get());
  for (UiRect* element : {Level.get(), Ribbon.get(), Feedback.get(), Button.get()})
    if (element) element->transform().SetLocalScale(Vec3(0));
}

void EndOfLevelPanel::Show() {
  Tweens& tweens = world().tweens();
  if (Image* background = Background.get()) FadeTo(tweens, *background, 1, 0.4f);
  // Each growth lasts 0.4 seconds, so the ribbon is full at 0.6, just as both captions start, and
  // the control finishes at 1.4.
  GrowIn(tweens, Ribbon.get(), 0.2f);
  GrowIn(tweens, Level.get(), 0.6f);
  GrowIn(tweens, Feedback.get(), 0.6f);
  GrowIn(tweens, Button.get(), 1.0f);
}

}  // namespace sr
