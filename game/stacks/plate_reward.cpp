/*
 * Pays out a win once. The first frame records where the hands set off and the clocks at that
 * moment; the win event then counts the plates of both hands as coins, rates them in stars against
 * the best the track allowed from that start, and banks the coins. The earned event comes last, so
 * its listeners find the reward complete.
 */
#include "game/stacks/plate_reward.h"

#include "game/flow/level_manager.h"
#include "game/flow/wallet.h"
#include "game/stacks/stack_controller.h"
#include "game/stacks/stack_manager.h"
#include "platform/core/world.h"
#include "platform/store/settings_store.h"

namespace sr {

void PlateReward::OnFirstFrame() {
  if (const StackManager* hands = rules.get()) {
    const Vec3 at = hands->transform().position();
    startX_ = at.x;
    startZ_ = at.z;
  }
  startRealtime_ = world().time().realtime();
  startFrame_ = world().time().frameCount();
  LevelManager::Instance().GameWonEvent().AddListener(*this, [this] { Earn(); });
}

void PlateReward::Earn() {
  // The win is announced on entering the level end and again on the win itself: it pays once.
  const StackManager* hands = rules.get();
  if (paid_ || !hands) return;
  const StackController* right = hands->rightStack.get();
  const StackController* left = hands->leftStack.get();
  if (!right || !left) return;
  // Set only once both hands are found, so an announcement that comes without them leaves the next
  // one free to pay.
  paid_ = true;
  reward_.plates = static_cast<int>(right->plates.size() + left->plates.size());
  reward_.coins = reward_.plates;
  // Real time: frames held still by an open panel last as long as any other.
  const Time& time = world().time();
  const std::int64_t frames = time.frameCount() - startFrame_;
  // The run's average frame: 1800 frames over 30 seconds give 1/60 s. With no frame passed there
  // is nothing to divide by, and the current unscaled frame time serves.
  const float frameSeconds = frames > 0
                                 ? static_cast<float>((time.realtime() - startRealtime_) / frames)
                                 : time.unscaledDeltaTime();
  const RunnerReach runner = reach ? reach(frameSeconds) : RunnerReach{};
  const int best = BestPlates({right->startStackCount, left->startStackCount}, startX_, startZ_,
                              ReadTrackPieces(world(), runner), runner);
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
