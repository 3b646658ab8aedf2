#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sr {

class Text;

// A placeholder kept for the scene: it finds its text and changes nothing on screen.
class ScoreText : public Component {
 public:
  Ref<Text> scoreText;  // found on its own scene object
  bool showHomeScoreOnly = false;
  bool showAwayScoreOnly = false;
  bool isPlayerColorBlue = false;

 protected:
  void OnFirstFrame() override;
};

}  // namespace sr
