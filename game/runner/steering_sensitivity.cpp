/*
 * Scales the steering speeds of the controllers on this object, multiplying from the speeds first
 * read and not the current ones, so repeated slider moves do not compound.
 */
#include "game/runner/steering_sensitivity.h"

#include "game/flow/settings_keys.h"
#include "game/runner/steering_controls.h"
#include "platform/core/world.h"

namespace sr {
namespace {

// A slider moves within the range; anything else keeps the tuned speed.
float Sane(float scale) {
  // NaN fails both comparisons, so it gives 1 too.
  return scale >= kMinSteeringScale && scale <= kMaxSteeringScale ? scale : 1.0f;
}

}  // namespace

std::vector<SteeringSensitivity::Tuned>& SteeringSensitivity::Controllers() {
  if (!found_) {
    // Set even when the search finds nothing, so controllers added later are not picked up.
    found_ = true;
    std::vector<SteeringControls*> found;
    gameObject().GetComponents(found);
    // Both Apply methods come through here before writing, so these are the speeds from before
    // their first scaling.
    for (SteeringControls* controls : found)
      tuned_.push_back({controls, controls->DragSpeed(), controls->IncrementSpeed()});
  }
  return tuned_;
}

void SteeringSensitivity::OnFirstFrame() {
  ApplyDragSpeed(ReadChoice(world(), kDragSpeedChoice));
  ApplyIncrementSpeed(ReadChoice(world(), kIncrementSpeedChoice));
}

void SteeringSensitivity::ApplyDragSpeed(float scale) {
  for (const Tuned& t : Controllers()) t.controls->SetDragSpeed(t.dragSpeed * Sane(scale));
}

void SteeringSensitivity::ApplyIncrementSpeed(float scale) {
  for (const Tuned& t : Controllers()) t.controls->SetIncrementSpeed(t.incrementSpeed * Sane(scale));
}

}  // namespace sr
