#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sr {

class Text;

// Writes the stored level number into a text once, on its first frame; without a stored
// number the text keeps what the scene gave it.
class LevelNumber : public Component {
 public:
  bool showWithText = false;   // "Level 12" rather than "12"
  bool showNextLevel = false;  // the stored number plus one
  Ref<Text> textObject;

 protected:
  void OnFirstFrame() override;
};

}  // namespace sr
