#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sr {

class CanvasGroup;
class Image;
class UiRect;

// The tutorial hand: on screen from the level's start, it presses and drags to the right
// over and over, with a ring where it presses, until the runner sets off and the scene calls
// Hide.
class SetOffHint : public Component {
 public:
  Ref<UiRect> hand;
  Ref<Image> ring;          // the press marker under the fingertip
  Ref<CanvasGroup> group;   // fades the whole hint out
  float dragDistance = 300;  // canvas units the hand travels to the right

  // Fades the hint out and switches it off.
  void Hide();

 protected:
  void OnEnable() override;

 private:
  Sequence Demonstrate();
  Sequence FadeAway();
};

}  // namespace sr
