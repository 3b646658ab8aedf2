#include "game/stacks/feedback.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace sr {

void Feedback::SetText(int value) {
  TextMesh* label = textLabel.get();
  if (!label) return;
  label->text = value > 0 ? "+" + std::to_string(value) : std::to_string(value);
}

void Feedback::OnCompleteAnim() {
  TextMesh* label = textLabel.get();
  if (!label) return;
  Transform* number = label->transform().parent();
  // A label authored as its own root still has to go, or every pop-up would stay forever.
  world().Destroy(number ? number->gameObject() : label->gameObject());
}

}  // namespace sr
