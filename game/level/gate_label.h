#pragma once

#include <string>

#include "game/level/gate.h"

namespace sr {

// The amount written over a gate, so the player can read it from afar: "+9", "-6", "x2",
// "÷2". An adder shows the plates it really gives, its amount truncated.
std::string GateAmountText(Gate::Type type, float modifier);

// Writes the amount of the gate above it into the text on its own scene object, once the
// gate has been configured.
class GateLabel : public Component {
 protected:
  void OnFirstFrame() override;
};

}  // namespace sr
