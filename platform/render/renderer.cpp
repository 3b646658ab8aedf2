#include "platform/render/renderer.h"

namespace sr {

Renderer::Renderer(World& world) : world_(world), screen_(world.input()) {
  world_.Provide<RenderSettings>(&settings_);
  world_.Provide<Screen>(&screen_);
  world_.Provide<SpriteAtlas>(&atlas_);
  world_.AddSystem(*this);
}

Renderer::~Renderer() {
  world_.RemoveSystem(*this);
  if (world_.Service<RenderSettings>() == &settings_) world_.Provide<RenderSettings>(nullptr);
  if (world_.Service<Screen>() == &screen_) world_.Provide<Screen>(nullptr);
  if (world_.Service<SpriteAtlas>() == &atlas_) world_.Provide<SpriteAtlas>(nullptr);
}

void Renderer::Draw() {
  frame_.Build(world_, settings_, &atlas_, screen_.width(), screen_.height());
  drawCalls_ = Submit(frame_);
}

}  // namespace sr
