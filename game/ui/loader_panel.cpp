/*
 * Builds the title screen and takes it apart as two chains of tweens, in which the completion
 * callback of one step starts the next. Enabling puts the elements at their hidden values and
 * starts the first chain at the background; disabling starts the second at the two buttons. The
 * steps share no state besides the elements' own alpha, scale and position, so each works from
 * where the earlier ones left them.
 */
#include "game/ui/loader_panel.h"

#include "game/flow/reduced_motion.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_tweens.h"

namespace sr {
namespace {

constexpr float kBandTravel = 1000;  // canvas units the bands slide
constexpr float kGameNameScale = 50;

void ClearAlpha(Image* image) {
  if (image) image->color.a = 0;
}

// Takes x from the rect at the time of the call, so the slide is purely vertical.
Tween& MoveY(Tweens& tweens, UiRect& rect, float y, float duration) {
  return AnchorPosTo(tweens, rect, {rect.anchoredPosition().x, y}, duration);
}

// With reduced motion the title's elements snap to size instead of growing and bouncing;
// the chain still waits for each step, so the fades keep their order.
Tween& ScaleTo(World& world, Transform& transform, float end, float duration, Ease ease) {
  if (ReducedMotion(world)) return world.tweens().Scale(transform, end, 0);
  return world.tweens().Scale(transform, end, duration).SetEase(ease);
}

}  // namespace

void LoaderPanel::OnEnable() {
  Prepare();
  Show();
}

void LoaderPanel::OnDisable() {
  Hide();
}

// Holds a Ref instead of a raw pointer, since the panel may be destroyed while a tween is still
// running.
std::function<void()> LoaderPanel::Next(void (LoaderPanel::*step)()) {
  return [self = Ref<LoaderPanel>(this), step] {
    if (LoaderPanel* panel = self.get()) (panel->*step)();
  };
}

// Has to run before Show: the steps animate away from the values set here, and ShowGlowAndBands
// adds back the 1000 units subtracted here.
void LoaderPanel::Prepare() {
  ClearAlpha(Background.get());
  ClearAlpha(Glow.get());
  // Each band goes down from wherever it is now.
  for (UiRect* band : {BGBottom1.get(), BGBottom2.get()})
    if (band) band->SetAnchoredPosition(band->anchoredPosition() - Vec2(0, kBandTravel));
  for (UiRect* element : {GameName.get(), PlayButton.get(), SettingsButton.get()})
    if (element) element->transform().SetLocalScale(Vec3(0));
}

void LoaderPanel::Show() {
  Image* background = Background.get();
  if (!background) return;
  FadeTo(world().tweens(), *background, 1, 0.4f)
      .OnComplete(Next(&LoaderPanel::ShowNameAndSettings));
}

// The settings button grows alongside the name, but the name's tween carries the chain: the next
// step waits for its 1 second, not for the button's 0.4.
void LoaderPanel::ShowNameAndSettings() {
  if (UiRect* settings = SettingsButton.get())
    ScaleTo(world(), settings->transform(), 1.0f, 0.4f, Ease::InOutBack);
  UiRect* name = GameName.get();
  if (!name) return;
  ScaleTo(world(), name->transform(), kGameNameScale, 1.0f, Ease::OutBounce)
      .OnComplete(Next(&LoaderPanel::ShowGlowAndBands));
}

void LoaderPanel::ShowGlowAndBands() {
  Tweens& tweens = world().tweens();
  if (Image* glow = Glow.get()) FadeTo(tweens, *glow, 1, 0.4f);
  // A first band at y -1200 gives -200 as the target for both, whatever the second one's own y.
  UiRect* first = BGBottom1.get();
  if (!first) return;
  // Both bands end where the first one is headed, so they finish level with each other.
  const float y = first->anchoredPosition().y + kBandTravel;
  MoveY(tweens, *first, y, 0.4f);
  if (UiRect* second = BGBottom2.get())
    MoveY(tweens, *second, y, 0.4f).OnComplete(Next(&LoaderPanel::ShowPlay));
}

void LoaderPanel::ShowPlay() {
  if (UiRect* play = PlayButton.get()) ScaleTo(world(), play->transform(), 1.0f, 0.4f, Ease::OutBounce);
}

// Both buttons shrink together; the play button's tween is the one that leads on to the glow and
// the bands.
void LoaderPanel::Hide() {
  if (UiRect* settings = SettingsButton.get())
    ScaleTo(world(), settings->transform(), 0.0f, 0.4f, Ease::InBack);
  if (UiRect* play = PlayButton.get())
    ScaleTo(world(), play->transform(), 0.0f, 0.4f, Ease::InBack)
        .OnComplete(Next(&LoaderPanel::HideGlowAndBands));
}

void LoaderPanel::HideGlowAndBands() {
  Tweens& tweens = world().tweens();
  if (Image* glow = Glow.get()) FadeTo(tweens, *glow, 0, 0.4f);
  UiRect* first = BGBottom1.get();
  if (!first) return;
  // The reverse of the entrance: a first band resting at -200 sends both down to -1200.
  const float y = first->anchoredPosition().y - kBandTravel;
  MoveY(tweens, *first, y, 0.4f);
  if (UiRect* second = BGBottom2.get())
    MoveY(tweens, *second, y, 0.4f).OnComplete(Next(&LoaderPanel::HideName));
}

void LoaderPanel::HideName() {
  if (UiRect* name = GameName.get())
    ScaleTo(world(), name->transform(), 0.0f, 1.0f, Ease::InBack)
        .OnComplete(Next(&LoaderPanel::HideBackground));
}

void LoaderPanel::HideBackground() {
  Image* background = Background.get();
  if (!background) return;
  // Next accepts steps of this class, while the last action is a call on the scene object, so it
  // has its own callback with the same check that the panel still exists.
  FadeTo(world().tweens(), *background, 0, 0.4f).OnComplete([self = Ref<LoaderPanel>(this)] {
    if (LoaderPanel* panel = self.get()) panel->gameObject().SetActive(false);
  });
}

}  // namespace sr
