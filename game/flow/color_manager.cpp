/*
 * Keeps one live instance: a component whose claim on the singleton fails destroys its object.
 */
#include "game/flow/color_manager.h"

#include "platform/core/world.h"

namespace sr {

ColorManager& ColorManager::Instance() {
  return Singleton<ColorManager>::Get("ColorManager");
}

void ColorManager::OnCreate() {
  if (!Singleton<ColorManager>::Claim(*this)) world().Destroy(gameObject());
}

}  // namespace sr
