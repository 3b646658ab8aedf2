/*
 * Ties the renderer to its world: construction provides the settings and screen as services and
 * registers the system, destruction undoes both, and Draw builds the frame, then hands it to
 * Submit.
 */
#include "platform/render/renderer.h"

#include "platform/ui/ui_assets.h"
#include "platform/ui/ui_system.h"

namespace sr {

Renderer::Renderer(World& world) : world_(world), screen_(world.input()) {
  world_.Provide<RenderSettings>(&settings_);
  world_.Provide<Screen>(&screen_);
  world_.AddSystem(*this);
}

Renderer::~Renderer() {
  world_.RemoveSystem(*this);
  // Another renderer may have provided its own since, so only this one's is withdrawn.
  if (world_.Service<RenderSettings>() == &settings_) world_.Provide<RenderSettings>(nullptr);
  if (world_.Service<Screen>() == &screen_) world_.Provide<Screen>(nullptr);
}

void Renderer::Draw() {
  const UiSystem* ui = world_.Service<UiSystem>();
  const SpriteAtlas* sprites = ui && ui->assets() ? &ui->assets()->sprites() : nullptr;
  frame_.Build(world_, settings_, sprites, screen_.width(), screen_.height());
  drawCalls_ = Submit(frame_);
}

}  // namespace sr
