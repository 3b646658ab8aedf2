#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sr {

class CharacterMovement;
class StackController;
class StackManager;

// On the character runner: when a gap takes a hand's last plate and the level is lost, the
// other hand lets go as well. Its plates would otherwise hang in the air where the hand last
// held them while the figure sinks to its knees below.
class GapLoss : public Component {
 public:
  Ref<CharacterMovement> movement;
  Ref<StackManager> rules;

 protected:
  void OnFirstFrame() override;

 private:
  void OnGameLost();
  bool OverWater(const StackController& hand) const;
};

}  // namespace sr
