#pragma once

#include <vector>

#include "game/flow/reduced_motion.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sr {

class ParticleSystem;

// Thins the confetti below it when the player asked for reduced motion: each time it is
// switched on, every burst and stream runs at `reducedShare` of its authored count, or at
// the full count otherwise. Each shower goes to the trace as `confetti` with its first burst.
class ConfettiDensity : public Component {
 public:
  float reducedShare = kReducedConfettiShare;

 protected:
  void OnEnable() override;

 private:
  struct Authored {
    Ref<ParticleSystem> system;
    int burstCount;
    float rateOverTime;
  };
  std::vector<Authored> authored_;  // found on the first enabling
};

}  // namespace sr
