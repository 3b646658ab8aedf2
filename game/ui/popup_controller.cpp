#include "game/ui/popup_controller.h"

#include "platform/core/world.h"

namespace sr {

void PopupController::OnCreate() {
  transform().SetLocalScale(Vec3(0));
  gameObject().SetActive(false);
}

void PopupController::OnEnable() {
  Show();
}

void PopupController::Show() {
  // From inactive, this activation runs OnEnable and so a nested Show: two identical
  // tweens, ending together.
  gameObject().SetActive(true);
  world().tweens().Scale(transform(), 1.0f, 0.7f).SetEase(Ease::OutBounce);
}

void PopupController::Hide(float duration) {
  StartSequence(_Hide(duration));
}

Sequence PopupController::_Hide(float duration) {
  co_await WaitSeconds{duration};
  transform().SetLocalScale(Vec3(0));
  gameObject().SetActive(false);
}

}  // namespace sr
