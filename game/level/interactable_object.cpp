#include "game/level/interactable_object.h"

#include <climits>

namespace sr {

int InteractableObject::MakeSureNegative(int newValue) const {
  if (newValue >= 1) return -newValue;
  return info.value == 0 ? -4 : newValue;
}

int InteractableObject::MakeSurePositive(int newValue) const {
  // The most negative int has no positive twin; the largest int stands in for it.
  if (newValue <= -1) return newValue == INT_MIN ? INT_MAX : -newValue;
  return info.value == 0 ? 4 : newValue;
}

}  // namespace sr
