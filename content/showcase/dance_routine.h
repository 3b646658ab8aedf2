#pragma once

#include "platform/core/world.h"

namespace sr {

// Makes the figure's animator run, then dance, then run again, every few seconds.
class DanceRoutine : public Component {
 public:
  float secondsPerMove = 3;

 protected:
  void OnFirstFrame() override;

 private:
  Sequence Routine();
};

}  // namespace sr
