#pragma once

#include "platform/core/component.h"

namespace sr {

// The trigger volume at the far end of the track: the runner entering it ends the level.
class LevelEnd : public Component {
 protected:
  void OnTriggerContact(Collider& other) override;
};

}  // namespace sr
