#pragma once

#include <cstdint>
#include <functional>

#include "game/flow/reward.h"
#include "game/stacks/best_run.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/level_event.h"

namespace sr {

class StackManager;

// At a win, the plates carried over the finish become coins in the wallet, and the run gets
// its stars against the best the level's track allowed. Traced as a `reward` event.
class PlateReward : public Component {
 public:
  Ref<StackManager> rules;  // the runner's hands; where they set off from is the run's start
  // How the runner gets about the track at the win, a frame of the run lasting `frameSeconds`.
  std::function<RunnerReach(float frameSeconds)> reach;
  LevelEvent earned;  // raised once the win's coins are in the wallet

  const Reward& reward() const { return reward_; }

 protected:
  void OnFirstFrame() override;

 private:
  void Earn();

  Reward reward_;
  bool paid_ = false;
  float startX_ = 0, startZ_ = 0;
  double startRealtime_ = 0;
  std::int64_t startFrame_ = 0;
};

}  // namespace sr
