#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace sr {

class Text;

// A placeholder kept for the scene: it holds its settings and changes nothing on screen.
class OutcomeText : public Component {
 public:
  Ref<Text> outcomeText;
  bool didWin = false;
  Vec3 startScale{1, 1, 1};
};

}  // namespace sr
