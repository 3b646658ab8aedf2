#pragma once

#include "game/level/spawn_data.h"
#include "platform/core/component.h"

namespace sr {

// Base of the things the runner meets on the track. Objects built from a layout take their
// item record through Setup; objects placed by hand keep the record they were authored with.
class InteractableObject : public Component {
 public:
  ItemData info;

  virtual int GetValue() { return info.value; }
  virtual void SetValue(int newValue) { info.value = newValue; }
  virtual void Setup(ItemData item) { info = item; }

  // A loss of at least one: a positive amount is turned round, a zero falls back to 4 plates
  // when this object's own value is 0 too.
  int MakeSureNegative(int newValue) const;
  // A gain of at least one, the mirror of MakeSureNegative.
  int MakeSurePositive(int newValue) const;
};

}  // namespace sr
