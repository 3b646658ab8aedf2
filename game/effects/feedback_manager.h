#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sr {

class SpriteRenderer;

// A picture that pops up: one of its sprites at random bounces in, holds, bounces out and
// removes itself, 1.05 s after its first frame.
class FeedbackManager : public Component {
 public:
  Ref<SpriteRenderer> spriteRenderer;       // found on the first frame on its own object
  std::vector<std::string> feedbackSprites;  // sprite names to choose from

 protected:
  void OnFirstFrame() override;
};

}  // namespace sr
