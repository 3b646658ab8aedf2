#pragma once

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
  Ref<StackManager> rules;  // the runner's hands
  RunnerReach reach;        // how far across the track the runner goes
  LevelEvent earned;        // raised once the win's coins are in the wallet

  const Reward& reward() const { return reward_; }

 protected:
  void OnFirstFrame() override;

 private:
  void Earn();

  Reward reward_;
  bool paid_ = false;
};

}  // namespace sr
