#pragma once

#include <vector>

#include "platform/core/component.h"

namespace sr {

class SteeringControls;

// Applies the player's steering sensitivity to whichever controllers move the runner on its
// own scene object. The stored "dragSpeed" and "incrementSpeed" are scales of the tuned
// speeds (1 keeps them), so one slider serves controllers of different units. They are
// applied at each level start, and again whenever a slider bound to Apply... moves.
class SteeringSensitivity : public Component {
 public:
  void ApplyDragSpeed(float scale);
  void ApplyIncrementSpeed(float scale);

 protected:
  void OnFirstFrame() override;

 private:
  struct Tuned {
    SteeringControls* controls;
    float dragSpeed;
    float incrementSpeed;
  };
  // The controllers with their tuned speeds, found once.
  std::vector<Tuned>& Controllers();

  std::vector<Tuned> tuned_;
  bool found_ = false;
};

}  // namespace sr
