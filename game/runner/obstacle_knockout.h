#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sr {

class RagdollController;
class StackManager;

// On the runner: when an obstacle takes the whole fuller hand and the level is lost, the
// runner goes limp, and the plates still in its other hand fall with it.
class ObstacleKnockout : public Component {
 public:
  Ref<StackManager> rules;
  Ref<RagdollController> ragdoll;

 protected:
  void OnFirstFrame() override;

 private:
  void OnKnockedOut();
};

}  // namespace sr
