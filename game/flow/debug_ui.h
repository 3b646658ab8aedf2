#pragma once

#include "platform/core/component.h"

namespace sr {

// The debug panel's level buttons: step the stored level number down or up and reload the
// level scene. Hidden unless the tuning's debugMode is on.
class DebugUI : public Component {
 public:
  void LoadPreviousLevel();
  void LoadNextLevel();

 protected:
  void OnFirstFrame() override;

 private:
  int GetLevel();
  void SetLevel(int level);
  void ReloadScene();
};

}  // namespace sr
