#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sr {

class Animator;

// On the runner's character model: plays the win and loss animations from the level events,
// and lifts the model for a moment when a jump impact is reported to it.
class ModelController : public Component {
 public:
  Ref<Animator> animator;
  float currentOffset = 0;  // world units the model is lifted this late tick, in [0, 1000]
  float impact = 0;         // world units added to the lift each late tick, decaying toward -0.3

  // Sets the animator trigger `trigger` and starts a lift of `impact`.
  void AddImpact(float impact, const std::string& trigger);

  void OnGameStarted();
  void OnGameWon();
  void OnGameLost();
  void OnLevelEnd();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnLateTick() override;

 private:
  void Trigger(const std::string& name);
};

}  // namespace sr
