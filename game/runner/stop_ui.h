#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sr {

class CharacterMovement;

// A debug button that stops the character-controller runner and sets it going again.
class StopUI : public Component {
 public:
  Ref<CharacterMovement> characterMovement;  // the first in the scene
  bool isStopped = false;

  void OnButtonClicked();

 protected:
  void OnFirstFrame() override;
};

}  // namespace sr
