#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/renderer.h"
#include "platform/ui/font.h"
#include "platform/window/gl_frame_targets.h"
#include "platform/window/gl_program.h"

namespace sr {

struct AtlasImage;
struct UiDrawList;

// Draws the world with OpenGL 3.3 core (or OpenGL ES 3.0): lit and unlit meshes instanced
// by batch, the sky dome, blob shadows, blended meshes, particles, trails, sprites, world
// text, then the UI draw list, into the frame targets. With `samples` > 1 it draws into its
// own multisampled framebuffer and resolves that into the window's. Needs the window's
// context current for its whole life. The draws live in files by concern: the scene's in
// gl_renderer_scene.cpp, the letters and interface in gl_renderer_text.cpp.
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
  // A program built once for each fog mode, on first use.
  struct Fogged {
    const char* name;
    const char* vertex;
    const char* fragment;
    const char* defines;
    std::array<std::unique_ptr<GlProgram>, 4> byMode;
  };
  // A run of UI quads drawn by one shader variant.
  struct UiRun {
    int variant;
    int firstVertex;
    int vertexCount;
  };

  GpuMesh* MeshFor(const std::shared_ptr<const Mesh>& mesh);
  void ReleaseUnusedMeshes();
  void BindTexture(Texture& texture, const AtlasImage* image, GLenum unit);
  // The current fog mode's variant with its fog uniforms set and in use; null when it does
  // not compile (warned once).
  GlProgram* UseFogged(Fogged& program);
  // The UI shader variant for a quad, built on first use; null when it does not compile.
  GlProgram* UiProgram(int variant);
  int DrawSky(const RenderFrame& frame);
  int DrawBatches(const RenderFrame& frame, bool transparent);
  // The opaque boxes, each as the three faces it can show (see near_faces.h).
  int DrawBoxes(const RenderFrame& frame, const MeshBatch& batch);
  // `count` instances of `mesh` from `first` on in `buffer`, in one draw call.
  void DrawInstances(const std::shared_ptr<const Mesh>& mesh, GLuint buffer, int first, int count);
  int DrawShadows(const RenderFrame& frame);
  int DrawParticles(const RenderFrame& frame);
  int DrawColorVertices(const RenderFrame& frame, const std::vector<ColorVertex>& vertices,
                        Fogged& program);
  int DrawWorldText(const RenderFrame& frame);
  // The list's quads from `firstQuad` on.
  int DrawUi(const UiDrawList& list, std::size_t firstQuad);

  bool gles_;
  GlFrameTargets targets_;
  Mat4 viewProjection_{1.0f};
  Vec2 target_{1, 1};  // pixels of the framebuffer the scene is drawn into this frame
  GlProgram sky_, shadow_;
  Fogged mesh_, particle_, trail_, sprite_, text_;
  std::unordered_map<int, std::unique_ptr<GlProgram>> uiPrograms_;
  GLuint quadCorners_ = 0;  // a unit quad as two triangles of (x, y) in -1 ... 1
  GLuint skyVao_ = 0, skyVertices_ = 0, skyIndices_ = 0;
  GLsizei skyIndexCount_ = 0;
  GLuint shadowVao_ = 0, particleVao_ = 0, colorVao_ = 0, uiVao_ = 0;
  StreamBuffer instanceBuffer_, boxBuffer_, shadowBuffer_, particleBuffer_, vertexBuffer_;
  StreamBuffer uiBuffer_;
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  std::vector<InstanceData> boxes_;
  Texture sprites_, glyphs_;
  std::vector<GlyphQuad> glyphQuads_;
  std::vector<TextVertex> textVertices_;
  std::vector<UiVertex> uiVertices_;
  std::vector<UiRun> uiRuns_;
  std::vector<int> uiKinds_;  // shader variant per quad of the list
  UiRunGrouper uiGrouper_;
};

}  // namespace sr
