#pragma once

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
  // The end of the floating number's own animation: removes the whole floating number.
  void OnCompleteAnim();
};

}  // namespace sr
