#pragma once

#include "platform/render/renderer.h"

namespace sr {

// Draws nothing, but gathers every frame exactly as the window does, so cameras, batching
// and everything the game reads behave the same with no GPU. Its draw-call count is the
// count the window would need.
class HeadlessRenderer final : public Renderer {
 public:
  explicit HeadlessRenderer(World& world) : Renderer(world) {}

 protected:
  int Submit(const RenderFrame& frame) override { return frame.DrawCallEstimate(); }
};

}  // namespace sr
