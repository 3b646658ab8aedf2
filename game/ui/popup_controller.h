#pragma once

#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace sr {

// Any pop-up: hidden from creation, bounces in when shown, vanishes at once after a wait.
class PopupController : public Component {
 public:
  // Switches the pop-up on and grows it to full size in 0.7 s.
  void Show();
  // Hides it `duration` seconds of game time from now (never within the call).
  void Hide(float duration);
  Sequence _Hide(float duration);

 protected:
  void OnCreate() override;
  void OnEnable() override;
};

}  // namespace sr
