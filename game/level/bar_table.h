#pragma once

#include "game/level/interactable_object.h"

namespace sr {

// A table at the bar where the runner leaves plates: the stack manager takes
// -additionalStackCount plates from the fuller hand, once.
class BarTable : public InteractableObject {
 public:
  int additionalStackCount = 0;  // signed plate change, from the authored modifier
  float modifier = 0;            // authored; negative for a table that takes plates
  bool isUsed = false;

 protected:
  void OnFirstFrame() override;
};

}  // namespace sr
