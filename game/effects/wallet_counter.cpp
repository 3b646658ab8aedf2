/*
 * Shows the wallet's coins minus those still in the air. Flying raises the in-air count, so the
 * text leaves those coins out at first. OnTick compares the coin manager's running total with the
 * last one seen, lowers the count by the difference and refreshes, so the text climbs as coins
 * land.
 */
#include "game/effects/wallet_counter.h"

#include <algorithm>
#include <string>

#include "game/effects/coin_manager.h"
#include "game/flow/level_manager.h"
#include "game/flow/wallet.h"
#include "platform/core/world.h"
#include "platform/store/settings_store.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace sr {
namespace {

constexpr float kBounce = 1.3f;  // the icon's scale as a coin lands
constexpr float kBounceSeconds = 0.25f;

}  // namespace

void WalletCounter::Flying(int count) {
  if (count <= 0) return;
  flying_ += count;
  Refresh();
}

void WalletCounter::Refresh() {
  Text* text = label.get();
  SettingsStore* store = world().Service<SettingsStore>();
  if (!text || !store) return;
  const int held = Wallet(*store, world().log()).coins();
  text->text = std::to_string(std::max(held - flying_, 0));
}

void WalletCounter::OnTick() {
  // Looks may have been bought while the title showed: the first frame of play reads again.
  if (!playing_) {
    const LevelManager* level = Singleton<LevelManager>::Live();
    if (level && level->state() == LevelState::Playing) {
      playing_ = true;
      Refresh();
    }
  }
  const CoinManager* manager = coins.get();
  if (!manager || manager->currentCoins == arrived_) return;
  // With 50 coins held and 5 flying the text reads 45; when 2 land in one frame, 3 stay in the air
  // and it reads 47.
  flying_ = std::max(flying_ - (manager->currentCoins - arrived_), 0);
  arrived_ = manager->currentCoins;
  Refresh();
  if (UiRect* picture = icon.get()) {
    Transform& t = picture->transform();
    // Ends a bounce still running, which would otherwise keep driving the same scale.
    world().tweens().KillAll(t.gameObject());
    t.SetLocalScale(Vec3(kBounce));
    world().tweens().Scale(t, 1.0f, kBounceSeconds).SetEase(Ease::OutBack);
  }
}

}  // namespace sr
