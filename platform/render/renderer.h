#pragma once

#include "platform/core/world.h"
#include "platform/render/render_frame.h"
#include "platform/render/render_settings.h"
#include "platform/render/screen.h"

namespace sr {

// The engine system that draws the world once a frame, after the late ticks: the 3D scene,
// then the UI draw list of the world's UiSystem (create the UiSystem first, so its list is
// built before this frame is drawn). It owns the render settings and the screen and provides
// them as world services for as long as it lives. Sprites come from the UI's sprite atlas.
class Renderer : public System {
 public:
  explicit Renderer(World& world);
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  World& world() const { return world_; }
  RenderSettings& settings() { return settings_; }
  Screen& screen() { return screen_; }
  const RenderFrame& frame() const { return frame_; }

  // Draw calls issued by the last frame.
  int drawCalls() const { return drawCalls_; }

  void Draw() final;

 protected:
  // Puts the gathered frame on screen; returns the draw calls it made.
  virtual int Submit(const RenderFrame& frame) = 0;

 private:
  World& world_;
  RenderSettings settings_;
  Screen screen_;
  RenderFrame frame_;
  int drawCalls_ = 0;
};

}  // namespace sr
