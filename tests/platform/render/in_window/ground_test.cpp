#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/window/gl_api.h"
#include "platform/window/gl_renderer.h"
#include "platform/window/window.h"

namespace sr {
namespace {

constexpr Nanos kFrame = 16'666'667;
constexpr int kSize = 96;

// An unlit box from `min` to `max`.
MeshRenderer& AddBox(World& world, Vec3 min, Vec3 max, Color color) {
  GameObject& box = world.CreateObject("Box");
  box.transform().SetPosition((min + max) * 0.5f);
  box.transform().SetLocalScale(max - min);
  return box.AddComponent<MeshRenderer>(BuiltinMesh("Cube"),
                                        Material::Create(ShaderKind::Unlit, color));
}

// The ground draws after what stands on it; a tile whose top lies exactly on its top, as the
// zones lie on the floor, must still show whole, near and far along a slanting view.
TEST(GroundDrawnLast, APieceLyingFlushOnItsTopStaysOnTop) {
  Window window(WindowOptions{.width = kSize, .height = kSize, .vsync = false, .offscreen = true});
  std::string error;
  if (!window.Open(error)) GTEST_SKIP() << error;
  World world;
  window.Attach(world);
  GlRenderer renderer(world, window.isGles(), window.msaaSamples());
  ASSERT_TRUE(renderer.Init(error)) << error;
  renderer.settings().fog = false;
  renderer.screen().SetSize(window.drawableWidth(), window.drawableHeight(), window.dpiScale());

  GameObject& eye = world.CreateObject("Main Camera");
  eye.SetTag("MainCamera");
  eye.AddComponent<Camera>();
  eye.transform().SetPosition({0, 2, -4});
  eye.transform().LookAt({0, 0, 30});
  AddBox(world, {-20, -1, -10}, {20, 0, 200}, {1, 0, 0, 1}).ground = true;
  AddBox(world, {-0.5f, -0.2f, -10}, {0.5f, 0, 200}, {0, 1, 0, 1});
  world.Frame(kFrame);

  std::vector<unsigned char> pixels(kSize * kSize * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // The middle column, from the bottom of the window to the horizon, is the tile's.
  int tile = 0, floor = 0;
  for (int y = 0; y < kSize / 2; ++y) {
    const unsigned char* p = &pixels[(y * kSize + kSize / 2) * 4];
    if (p[1] > 200 && p[0] < 50) ++tile;
    if (p[0] > 200 && p[1] < 50) ++floor;
  }
  EXPECT_EQ(floor, 0) << "the floor covered the tile in " << floor << " of " << kSize / 2
                      << " rows";
  EXPECT_GT(tile, kSize / 3);
}

}  // namespace
}  // namespace sr
