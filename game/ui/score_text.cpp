/*
 * Looks up the text component beside it on the first frame.
 */
#include "game/ui/score_text.h"

#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace sr {

void ScoreText::OnFirstFrame() {
  scoreText = gameObject().GetComponent<Text>();
}

}  // namespace sr
