#pragma once

#include "game/ui/end_of_level_panel.h"

namespace sr {

// The win panel.
class LevelCompletedPanel : public EndOfLevelPanel {
 public:
  // The fade covers the panel in 0.3 s, the time between the tap and the reload.
  void Hide() override;
};

}  // namespace sr
