#include "game/runner/steering_sensitivity.h"

#include "game/flow/settings_keys.h"
#include "game/runner/steering_controls.h"
#include "platform/core/world.h"
#include "platform/store/settings_store.h"

namespace sr {
namespace {

// Scales outside this range would freeze the steering or throw the runner across the lane
// in one tick; a hostile or damaged store must not do either.
constexpr float kMinScale = 0.1f;
constexpr float kMaxScale = 4.0f;

float Sane(float scale) {
  return scale >= kMinScale && scale <= kMaxScale ? scale : 1.0f;
}

}  // namespace

std::vector<SteeringSensitivity::Tuned>& SteeringSensitivity::Controllers() {
  if (!found_) {
    found_ = true;
    std::vector<SteeringControls*> found;
    gameObject().GetComponents(found);
    for (SteeringControls* controls : found)
      tuned_.push_back({controls, controls->DragSpeed(), controls->IncrementSpeed()});
  }
  return tuned_;
}

void SteeringSensitivity::OnFirstFrame() {
  const SettingsStore* store = world().Service<SettingsStore>();
  Controllers();
  if (!store) return;
  if (store->HasKey(kDragSpeedKey)) ApplyDragSpeed(store->GetFloat(kDragSpeedKey));
  if (store->HasKey(kIncrementSpeedKey)) ApplyIncrementSpeed(store->GetFloat(kIncrementSpeedKey));
}

void SteeringSensitivity::ApplyDragSpeed(float scale) {
  for (const Tuned& t : Controllers()) t.controls->SetDragSpeed(t.dragSpeed * Sane(scale));
}

void SteeringSensitivity::ApplyIncrementSpeed(float scale) {
  for (const Tuned& t : Controllers()) t.controls->SetIncrementSpeed(t.incrementSpeed * Sane(scale));
}

}  // namespace sr
