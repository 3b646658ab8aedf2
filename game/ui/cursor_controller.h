#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/world.h"

namespace sr {

class Camera;
class ClipPlayer;
class UiRect;

// A hand that follows the pointer a little in front of the camera: it pops in on each press,
// leaves a tap marker and plays its tap, and pops out one second after the last release.
class CursorController : public Component {
 public:
  Ref<Camera> camera;  // the main camera, found on the first frame
  Ref<UiRect> rect;    // authored; not used
  Ref<GameObject> tapIndicatorLocation;  // where markers are made, and their parent
  Template tapIndicatorTemplate;         // carries a TapIndicator
  Ref<ClipPlayer> handAnimation;
  Ref<GameObject> hand;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnTick() override;

 private:
  void ShowCursor();
  void HideCursor();
  void CreateTapIndicator();
  void ScaleHand(float end);
};

}  // namespace sr
