#pragma once

#include "platform/core/component.h"

namespace sr {

// Holds the game still while its panel is open over a level in play, so a player who stops
// to change a setting does not run into the next gate meanwhile.
class PauseWhileOpen : public Component {
 protected:
  void OnEnable() override;
  // Keeps the hold even when the game is shown again behind the panel.
  void OnTick() override;
  void OnDisable() override;

 private:
  bool paused_ = false;
};

}  // namespace sr
