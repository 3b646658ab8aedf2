#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sr {

class CoinManager;
class Text;
class UiRect;

// The coin counter on the screen: the wallet, less the coins still flying to it, with a little
// bounce for each that lands. It reads the wallet only when that can have changed.
class WalletCounter : public Component {
 public:
  Ref<CoinManager> coins;  // whose arrivals land here
  Ref<Text> label;
  Ref<UiRect> icon;        // bounces at each arrival

  // `count` coins are in the wallet already and on their way here.
  void Flying(int count);
  // Reads the wallet again, for whatever spends from it while the counter shows.
  void Refresh();

 protected:
  void OnFirstFrame() override { Refresh(); }
  void OnTick() override;

 private:
  int arrived_ = 0;  // coins that had landed at the last look
  int flying_ = 0;   // coins in the wallet not landed yet
  bool playing_ = false;
};

}  // namespace sr
