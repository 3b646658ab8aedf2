/*
 * Flips the stored motion preference and shows the matching picture.
 */
#include "game/ui/reduced_motion_toggle.h"

#include "game/flow/reduced_motion.h"
#include "game/flow/settings_keys.h"
#include "platform/core/world.h"
#include "platform/store/settings_store.h"
#include "platform/ui/image.h"

namespace sr {

void ReducedMotionToggle::OnFirstFrame() {
  ShowState(ReducedMotion(world()));
}

void ReducedMotionToggle::Toggle() {
  // The new value is worked out first and passed on, so the picture changes even when there is no
  // store to keep the choice.
  const bool reduced = !ReducedMotion(world());
  if (SettingsStore* store = world().Service<SettingsStore>())
    store->SetInt(kReducedMotionKey, reduced ? 1 : 0);
  ShowState(reduced);
}

void ReducedMotionToggle::ShowState(bool reduced) {
  if (Image* on = onImage.get()) on->gameObject().SetActive(reduced);
  if (Image* off = offImage.get()) off->gameObject().SetActive(!reduced);
}

}  // namespace sr
