#include "game/stacks/feedback.h"

#include <climits>
#include <cstdio>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace sr {

void Feedback::SetText(int value) {
  value_ = value;
  TextMesh* label = textLabel.get();
  if (!label) return;
  char digits[16];
  std::snprintf(digits, sizeof digits, value > 0 ? "+%d" : "%d", value);
  label->text = digits;
}

void Feedback::Add(int value) {
  // Saturating: a stream of absurd gates must not wrap into a loss.
  SetText(value > 0 && value_ > INT_MAX - value ? INT_MAX : value_ + value);
  if (replay) replay();
}

void Feedback::OnCompleteAnim() {
  TextMesh* label = textLabel.get();
  if (!label) return;
  Transform* number = label->transform().parent();
  // A label authored as its own root still has to go, or every pop-up would stay forever.
  world().Destroy(number ? number->gameObject() : label->gameObject());
}

}  // namespace sr
