#include "game/ui/game_play_screen.h"

#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_tweens.h"

namespace sr {

void GamePlayScreen::OnEnable() {
  Show();
}

// The fade, begun at enabling, reads its start after this: so the first one starts black.
void GamePlayScreen::OnFirstFrame() {
  if (Image* fade = FadeIn.get()) fade->color = {0, 0, 0, 1};
}

void GamePlayScreen::Show() {
  if (Image* fade = FadeIn.get()) FadeTo(world().tweens(), *fade, 0, 0.3f).SetEase(Ease::OutSine);
}

}  // namespace sr
