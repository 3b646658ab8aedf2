#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/ui/font.h"
#include "platform/window/gl_program.h"

namespace sr {

struct AtlasImage;
struct UiDrawList;

// Draws the world with OpenGL 3.3 core (or OpenGL ES 3.0): the sky gradient, lit and unlit
// meshes instanced by batch, blob shadows, blended meshes, particles, trails, sprites, world
// text, then the UI draw list. With `samples` it draws into its own multisampled
// framebuffer and resolves it into the window's. Needs the window's context current for its
// whole life.
class GlRenderer final : public Renderer {
 public:
  GlRenderer(World& world, bool gles, int samples = 0);
  ~GlRenderer() override;

  // Compiles the shaders and makes the buffers; false with one sentence in `error`.
  bool Init(std::string& error);

 protected:
  int Submit(const RenderFrame& frame) override;

 private:
  struct GpuMesh {
    std::weak_ptr<const Mesh> owner;
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
  };
  struct Texture {
    GLuint id = 0;
    const AtlasImage* image = nullptr;
    std::uint64_t version = 0;
  };
  struct TextVertex {
    Vec3 position;
    Vec2 uv;
    Vec4 color;
    float outline;
  };
  struct UiVertex {
    Vec2 position;
    Vec2 st;
    Vec2 uv;
    Vec4 color;
    Vec4 outline;
    Vec4 params;
    Vec4 shape;
  };

  // Binds where this frame is drawn: the multisampled target (made or resized as needed)
  // or the window's framebuffer.
  void BindTarget(int width, int height);
  void Resolve(int width, int height);
  GpuMesh* MeshFor(const MeshBatch& batch);
  void ReleaseUnusedMeshes();
  void BindTexture(Texture& texture, const AtlasImage* image, GLenum unit);
  void SetFog(GLuint program);
  int DrawSky(const RenderFrame& frame);
  int DrawBatches(const RenderFrame& frame, bool transparent);
  int DrawShadows(const RenderFrame& frame);
  int DrawParticles(const RenderFrame& frame);
  int DrawColorVertices(const RenderFrame& frame, const std::vector<ColorVertex>& vertices, int mode);
  int DrawWorldText(const RenderFrame& frame);
  int DrawUi(const UiDrawList& list);

  bool gles_;
  int samples_;
  GLuint msaaFramebuffer_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  int msaaWidth_ = 0, msaaHeight_ = 0;
  bool windowAlpha_ = false;  // the window's framebuffer has an alpha channel
  bool destinationAlpha_ = false;
  bool alphaDirty_ = false;  // the shadow passes left the framebuffer's alpha below one
  Mat4 viewProjection_{1.0f};
  GlProgram mesh_, sky_, shadow_, darken_, particle_, color_, ui_;
  GLuint emptyVao_ = 0;
  GLuint quadCorners_ = 0;  // a unit quad as two triangles of (x, y) in -1 ... 1
  GLuint shadowVao_ = 0, particleVao_ = 0, colorVao_ = 0, uiVao_ = 0;
  StreamBuffer instanceBuffer_, shadowBuffer_, particleBuffer_, colorBuffer_, uiBuffer_;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  Texture sprites_, glyphs_;
  std::vector<GlyphQuad> glyphQuads_;
  std::vector<TextVertex> textVertices_;
  std::vector<UiVertex> uiVertices_;
};

}  // namespace sr
