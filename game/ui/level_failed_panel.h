#pragma once

#include "game/ui/end_of_level_panel.h"

namespace sr {

// The lose panel.
class LevelFailedPanel : public EndOfLevelPanel {
 public:
  // The caption backs away along its own forward axis while the fade covers the panel.
  void Hide() override;
};

}  // namespace sr
