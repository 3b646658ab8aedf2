#pragma once

#include <functional>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/render/text_mesh.h"

namespace sr {

// The label of a hand stack's floating number.
class Feedback : public Component {
 public:
  Ref<TextMesh> textLabel;

  // Shows `value` in decimal, with "+" in front of a gain: +3, 0, -5.
  void SetText(int value);
  // Counts on by `value` from what it shows and plays its animation again, so the plates a
  // gate gives one by one read as one running total ("+12") instead of a pile of "+1"s.
  void Add(int value);
  int value() const { return value_; }
  // The end of the floating number's own animation: removes the whole floating number.
  void OnCompleteAnim();

  std::function<void()> replay;  // the number's animation from where it stands; may be empty

 private:
  int value_ = 0;
};

}  // namespace sr
