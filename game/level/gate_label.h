#pragma once

#include <string>

#include "game/level/gate.h"
#include "platform/core/handle.h"

namespace sr {

class Camera;
class TextMesh;

// The amount written over a gate, so the player can read it from afar: "+9", "-6", "x2",
// "÷2". An adder shows the plates it really gives, its amount truncated.
std::string GateAmountText(Gate::Type type, float modifier);

// Writes the amount of the gate above it into the text on its own scene object, once the
// gate has been configured, and fades it in as the camera draws near: far down the track the
// amounts of gate after gate would crowd into each other.
class GateLabel : public Component {
 public:
  // World units ahead of the camera within which the amount is fully shown, and beyond which
  // it is hidden; it fades in between.
  static constexpr float kClearWithin = 70;
  static constexpr float kHiddenBeyond = 95;

 protected:
  void OnFirstFrame() override;
  void OnLateTick() override;

 private:
  Ref<Camera> camera_;
  Ref<TextMesh> text_;
  float opaqueAlpha_ = 1;  // the label's authored alpha
};

}  // namespace sr
