#pragma once

#include "platform/core/component.h"

namespace sr {

// Writes the runner's sideways place to the trace as `lane` each time the pointer is
// released, so a run's trace shows how far each drag carried it.
class LaneTrace : public Component {
 protected:
  void OnTick() override;
};

}  // namespace sr
