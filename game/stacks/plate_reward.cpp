#include "game/stacks/plate_reward.h"

#include "game/flow/level_manager.h"
#include "game/flow/wallet.h"
#include "game/stacks/stack_controller.h"
#include "game/stacks/stack_manager.h"
#include "platform/core/world.h"
#include "platform/store/settings_store.h"

namespace sr {

void PlateReward::OnFirstFrame() {
  LevelManager::Instance().GameWonEvent().AddListener(*this, [this] { Earn(); });
}

void PlateReward::Earn() {
  // The win is announced on entering the level end and again on the win itself: it pays once.
  const StackManager* hands = rules.get();
  if (paid_ || !hands) return;
  const StackController* right = hands->rightStack.get();
  const StackController* left = hands->leftStack.get();
  if (!right || !left) return;
  paid_ = true;
  reward_.plates = static_cast<int>(right->plates.size() + left->plates.size());
  reward_.coins = reward_.plates;
  const int best = BestPlates({right->startStackCount, left->startStackCount},
                              ReadTrackRows(world(), reach));
  reward_.stars = Stars(reward_.plates, best);
  if (SettingsStore* store = world().Service<SettingsStore>()) {
    Wallet wallet(*store, world().log());
    reward_.walletBefore = wallet.coins();
    wallet.Add(reward_.coins);
  }
  world().trace().Emit("reward", {{"plates", reward_.plates},
                                  {"coins", reward_.coins},
                                  {"stars", reward_.stars},
                                  {"best", best}});
  earned.Raise();
}

}  // namespace sr
