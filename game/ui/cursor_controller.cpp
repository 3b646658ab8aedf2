/*
 * Moves a hand picture with the pointer and pops it in and out by scale. Each tick places it
 * first, then handles a press, then a release. Hiding is a delayed call that a new press cancels.
 */
#include "game/ui/cursor_controller.h"

#include "platform/anim/clip_player.h"
#include "platform/render/camera.h"

namespace sr {
namespace {

constexpr float kDepth = 6;              // world units in front of the camera
constexpr float kPopSeconds = 0.4f;
constexpr float kHideAfterRelease = 1;   // seconds

}  // namespace

void CursorController::OnCreate() {
  // The name must match the one given to CallLater on release.
  RegisterCall("HideCursor", [this] { HideCursor(); });
}

void CursorController::OnFirstFrame() {
  camera = Camera::main();
  // Starting from zero gives the first ShowCursor something to grow from.
  if (GameObject* h = hand.get()) h->transform().SetLocalScale(Vec3(0));
  ShowCursor();
}

void CursorController::OnTick() {
  const Input& input = world().input();
  const Camera* cam = camera.get();
  if (!cam) return;
  const Vec2 pointer = input.PointerPosition();
  transform().SetPosition(cam->ScreenToWorldPoint({pointer.x, pointer.y, kDepth}));
  if (input.PointerWentDown()) {
    CreateTapIndicator();
    ShowCursor();
  }
  if (input.PointerWentUp()) CallLater("HideCursor", kHideAfterRelease);
}

void CursorController::ShowCursor() {
  // Drops a pending hide: after a release, a press 0.5 seconds later keeps the hand visible.
  CancelCalls();
  ScaleHand(1);
}

void CursorController::HideCursor() {
  CancelCalls();
  ScaleHand(0);
}

void CursorController::ScaleHand(float end) {
  if (GameObject* h = hand.get())
    world().tweens().Scale(h->transform(), end, kPopSeconds).SetEase(Ease::InOutElastic);
}

void CursorController::CreateTapIndicator() {
  GameObject* location = tapIndicatorLocation.get();
  if (!location || !tapIndicatorTemplate) return;
  GameObject& marker = world().Instantiate(tapIndicatorTemplate, location->transform().position(),
                                           Quat{1, 0, 0, 0});
  marker.transform().SetParent(&location->transform(), true);
  ClipPlayer* clip = handAnimation.get();
  if (!clip) return;
  // A clip still running from a quick earlier tap is stopped so this tap can play it afresh.
  if (clip->isPlaying()) clip->Stop();
  clip->Play();
}

}  // namespace sr
