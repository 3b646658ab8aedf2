#include "game/flow/settings.h"

#include "platform/core/world.h"

namespace sr {

Settings& Settings::Instance() {
  return Singleton<Settings>::Get("Settings");
}

void Settings::OnCreate() {
  world().KeepAcrossLoads(gameObject());
  isInstance_ = Singleton<Settings>::Claim(*this);
  if (!isInstance_) world().Destroy(gameObject());
  // Also for a duplicate: a scene's own asset reaches `s` even after Instance() made an
  // asset-less Settings earlier in that scene.
  if (!s) s = _settings;
}

void Settings::OnDestroy() {
  // The first Settings goes only when the run ends; so does the tuning it put in force.
  if (isInstance_) s = nullptr;
}

}  // namespace sr
