#include "platform/window/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_access.hpp>

#include "platform/render/near_faces.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/ui_assets.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_system.h"
#include "platform/window/gl_shaders.h"

namespace sr {

namespace {

const float kQuadCorners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
constexpr float kPi = 3.14159265358979f;

// Attribute `index` read from the bound buffer: `count` floats at `offset` every `stride`.
void FloatAttribute(GLuint index, int count, std::size_t stride, std::size_t offset,
                    GLuint divisor = 0) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                        reinterpret_cast<const void*>(offset));
  glVertexAttribDivisor(index, divisor);
}

void SetColor3(GLint location, Color c) { glUniform3f(location, c.r, c.g, c.b); }

void BlendOver() {
  // Straight alpha over the scene; the framebuffer's own alpha is left alone.
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
}

// UI shader variants: the texture kind, then one bit each for rounded corners, a radial fill
// and a glyph outline.
constexpr int kRounded = 4, kRadial = 8, kOutline = 16;

std::string UiDefines(int variant) {
  return "#define KIND " + std::to_string(variant & 3) + "\n#define ROUNDED " +
         std::to_string((variant & kRounded) ? 1 : 0) + "\n#define RADIAL " +
         std::to_string((variant & kRadial) ? 1 : 0) + "\n#define OUTLINE " +
         std::to_string((variant & kOutline) ? 1 : 0) + "\n#define FAINTEST " +
         std::to_string(kFaintestUiAlpha) + "\n";
}

}  // namespace

GlRenderer::GlRenderer(World& world, bool gles, int samples)
    : Renderer(world),
      gles_(gles),
      samples_(samples > 1 ? samples : 0),
      mesh_{"mesh", shaders::kMeshVertex, shaders::kMeshFragment, "", {}},
      particle_{"particle", shaders::kParticleVertex, shaders::kParticleFragment, "", {}},
      trail_{"trail", shaders::kColorVertex, shaders::kColorFragment, "#define KIND 0\n", {}},
      sprite_{"sprite", shaders::kColorVertex, shaders::kColorFragment, "#define KIND 1\n", {}},
      text_{"world text", shaders::kColorVertex, shaders::kColorFragment, "#define KIND 2\n", {}} {}

namespace {

int FogModeIndex(const RenderSettings& s) {
  if (!s.fog) return 0;
  switch (s.fogMode) {
    case FogMode::Linear: return 1;
    case FogMode::Exponential: return 2;
    case FogMode::ExponentialSquared: return 3;
  }
  return 0;
}

bool BuildFogged(GlProgram& program, const char* name, const char* vertex, const char* fragment,
                 const char* defines, int mode, bool gles, std::string& error) {
  return program.Build(name, vertex, fragment, gles, error,
                       std::string(defines) + "#define FOG " + std::to_string(mode) + "\n");
}

}  // namespace

GlRenderer::~GlRenderer() {
  for (auto& [mesh, gpu] : meshes_) {
    glDeleteVertexArrays(1, &gpu.vao);
    glDeleteBuffers(1, &gpu.vertices);
    glDeleteBuffers(1, &gpu.indices);
  }
  const GLuint vaos[] = {skyVao_, shadowVao_, particleVao_, colorVao_, uiVao_};
  glDeleteVertexArrays(5, vaos);
  const GLuint buffers[] = {quadCorners_, skyVertices_, skyIndices_};
  glDeleteBuffers(3, buffers);
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  const GLuint renderbuffers[] = {colorBuffer_, depthBuffer_, scaledDepth_};
  glDeleteRenderbuffers(3, renderbuffers);
  if (scaledFramebuffer_) glDeleteFramebuffers(1, &scaledFramebuffer_);
  if (scaledColor_) glDeleteTextures(1, &scaledColor_);
  if (upscaleVao_) glDeleteVertexArrays(1, &upscaleVao_);
  if (sprites_.id) glDeleteTextures(1, &sprites_.id);
  if (glyphs_.id) glDeleteTextures(1, &glyphs_.id);
}

bool GlRenderer::Init(std::string& error) {
  using namespace shaders;
  if (!sky_.Build("sky", kSkyVertex, kSkyFragment, gles_, error) ||
      !shadow_.Build("shadow", kShadowVertex, kShadowFragment, gles_, error) ||
      !upscale_.Build("upscale", kUpscaleVertex, kUpscaleFragment, gles_, error))
    return false;
  // The upscale's triangles come from their vertex numbers alone.
  glGenVertexArrays(1, &upscaleVao_);
  // A window opened large enough to have its scene scaled has no depth buffer (see Window).
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  GLint depthKind = GL_NONE, depthBits = 0;
  glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                        GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &depthKind);
  if (depthKind != GL_NONE)
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                          GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
  windowDepth_ = depthBits > 0;
  // The programs for the fog in force now; other fog modes build when first needed.
  const int mode = FogModeIndex(settings());
  for (Fogged* f : {&mesh_, &particle_, &trail_, &sprite_, &text_}) {
    auto program = std::make_unique<GlProgram>();
    if (!BuildFogged(*program, f->name, f->vertex, f->fragment, f->defines, mode, gles_, error))
      return false;
    f->byMode[mode] = std::move(program);
  }

  glGenBuffers(1, &quadCorners_);
  glBindBuffer(GL_ARRAY_BUFFER, quadCorners_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(kQuadCorners), kQuadCorners, GL_STATIC_DRAW);
  instanceBuffer_.Create();
  boxBuffer_.Create();
  shadowBuffer_.Create();
  particleBuffer_.Create();
  vertexBuffer_.Create();
  uiBuffer_.Create();

  // The sky dome: rings of directions, closer together near the horizon where the colours
  // change fastest.
  const float elevations[] = {-90, -45, -20, -8, -2, 0, 2, 6, 12, 20, 32, 48, 66, 90};
  const int around = 24;
  std::vector<Vec3> directions;
  for (float e : elevations)
    for (int i = 0; i <= around; ++i) {
      const float a = 2 * kPi * i / around, r = std::cos(glm::radians(e));
      directions.push_back({r * std::cos(a), std::sin(glm::radians(e)), r * std::sin(a)});
    }
  std::vector<std::uint32_t> domeIndices;
  const std::uint32_t row = around + 1;
  for (std::uint32_t ring = 0; ring + 1 < std::size(elevations); ++ring)
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(around); ++i) {
      const std::uint32_t a = ring * row + i, b = a + row;
      domeIndices.insert(domeIndices.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
  skyIndexCount_ = static_cast<GLsizei>(domeIndices.size());
  glGenVertexArrays(1, &skyVao_);
  glBindVertexArray(skyVao_);
  glGenBuffers(1, &skyVertices_);
  glBindBuffer(GL_ARRAY_BUFFER, skyVertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(directions.size() * sizeof(Vec3)),
               directions.data(), GL_STATIC_DRAW);
  FloatAttribute(0, 3, sizeof(Vec3), 0);
  glGenBuffers(1, &skyIndices_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIndices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(domeIndices.size() * sizeof(std::uint32_t)),
               domeIndices.data(), GL_STATIC_DRAW);

  // Blob shadows and particles: the shared quad, then one instance record each.
  glGenVertexArrays(1, &shadowVao_);
  glBindVertexArray(shadowVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadCorners_);
  FloatAttribute(0, 2, 2 * sizeof(float), 0);
  glBindBuffer(GL_ARRAY_BUFFER, shadowBuffer_.id());
  glBufferData(GL_ARRAY_BUFFER, 1, nullptr, GL_STREAM_DRAW);
  FloatAttribute(1, 3, sizeof(ShadowBlob), offsetof(ShadowBlob, center), 1);
  FloatAttribute(2, 1, sizeof(ShadowBlob), offsetof(ShadowBlob, radius), 1);
  FloatAttribute(3, 1, sizeof(ShadowBlob), offsetof(ShadowBlob, strength), 1);

  glGenVertexArrays(1, &particleVao_);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadCorners_);
  FloatAttribute(0, 2, 2 * sizeof(float), 0);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_.id());
  glBufferData(GL_ARRAY_BUFFER, 1, nullptr, GL_STREAM_DRAW);
  FloatAttribute(1, 3, sizeof(ParticleDot), offsetof(ParticleDot, position), 1);
  FloatAttribute(2, 1, sizeof(ParticleDot), offsetof(ParticleDot, size), 1);
  FloatAttribute(3, 4, sizeof(ParticleDot), offsetof(ParticleDot, color), 1);

  glGenVertexArrays(1, &colorVao_);
  glGenVertexArrays(1, &uiVao_);
  glBindVertexArray(uiVao_);
  glBindBuffer(GL_ARRAY_BUFFER, uiBuffer_.id());
  glBufferData(GL_ARRAY_BUFFER, 1, nullptr, GL_STREAM_DRAW);
  FloatAttribute(0, 2, sizeof(UiVertex), offsetof(UiVertex, position));
  FloatAttribute(1, 2, sizeof(UiVertex), offsetof(UiVertex, st));
  FloatAttribute(2, 2, sizeof(UiVertex), offsetof(UiVertex, uv));
  FloatAttribute(3, 4, sizeof(UiVertex), offsetof(UiVertex, color));
  FloatAttribute(4, 4, sizeof(UiVertex), offsetof(UiVertex, outline));
  FloatAttribute(5, 4, sizeof(UiVertex), offsetof(UiVertex, params));
  FloatAttribute(6, 4, sizeof(UiVertex), offsetof(UiVertex, shape));
  glBindVertexArray(0);


  if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
    error = "OpenGL could not set up the renderer (error " + std::to_string(e) + ").";
    return false;
  }
  return true;
}

int SceneScalePercent(int width, int height) {
  const double pixels = static_cast<double>(width) * height;
  if (pixels <= kMostScenePixels) return 100;
  return std::max(1, static_cast<int>(std::sqrt(kMostScenePixels / pixels) * 100));
}

void GlRenderer::BindTarget(int width, int height) {
  if (samples_ == 0) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  if (width != targetWidth_ || height != targetHeight_) {
    if (!framebuffer_) {
      glGenFramebuffers(1, &framebuffer_);
      glGenRenderbuffers(1, &colorBuffer_);
      glGenRenderbuffers(1, &depthBuffer_);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      world().log().Warning("Multisampling is not available here, so edges are drawn unsmoothed.");
      samples_ = 0;
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      return;
    }
    targetWidth_ = width;
    targetHeight_ = height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

bool GlRenderer::BindScaledTarget(int width, int height) {
  if (width != scaledWidth_ || height != scaledHeight_) {
    if (!scaledFramebuffer_) {
      glGenFramebuffers(1, &scaledFramebuffer_);
      glGenTextures(1, &scaledColor_);
      glGenRenderbuffers(1, &scaledDepth_);
    }
    glBindTexture(GL_TEXTURE_2D, scaledColor_);
    // On the desktop in the window's own byte order: a software rasteriser then copies and
    // scales it to the window on its fast path, about twice as fast.
    if (gles_)
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    else
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, kDesktopWindowByteOrder,
                   GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, scaledDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, scaledFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, scaledColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, scaledDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      world().log().Warning("The scene cannot be drawn below the window's resolution here.");
      scaleDown_ = false;
      return false;
    }
    scaledWidth_ = width;
    scaledHeight_ = height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, scaledFramebuffer_);
  return true;
}

void GlRenderer::Present(int width, int height) {
  if (samples_ == 0) return;
  // Resolves the samples into the window's framebuffer.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

int GlRenderer::PresentScaled(int width, int height) {
  // Two textured triangles that make the window's rectangle: a software rasteriser scales
  // a rectangle on its fast path. One larger triangle over the window took ~2 ms more at
  // 1080 x 1920 on llvmpipe, a scaling blit ten times as long.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUseProgram(upscale_.id());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scaledColor_);
  glUniform1i(upscale_.Uniform("uScene"), 0);
  glBindVertexArray(upscaleVao_);
  glDrawArrays(GL_TRIANGLES, 0, 6);
  return 1;
}

GlRenderer::GpuMesh* GlRenderer::MeshFor(const std::shared_ptr<const Mesh>& shared) {
  const Mesh* mesh = shared.get();
  auto it = meshes_.find(mesh);
  // A freed mesh's address may come back for a new mesh: its weak owner tells them apart.
  if (it != meshes_.end() && it->second.owner.lock() == shared) return &it->second;
  GpuMesh gpu;
  if (it != meshes_.end()) {
    gpu = it->second;
  } else {
    glGenVertexArrays(1, &gpu.vao);
    glGenBuffers(1, &gpu.vertices);
    glGenBuffers(1, &gpu.indices);
  }
  gpu.owner = shared;
  gpu.indexCount = static_cast<GLsizei>(mesh->indices().size());
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices().size() * sizeof(Vertex)),
               mesh->vertices().data(), GL_STATIC_DRAW);
  FloatAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, position));
  FloatAttribute(1, 3, sizeof(Vertex), offsetof(Vertex, normal));
  FloatAttribute(2, 2, sizeof(Vertex), offsetof(Vertex, uv));
  FloatAttribute(3, 4, sizeof(Vertex), offsetof(Vertex, color));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh->indices().size() * sizeof(std::uint32_t)),
               mesh->indices().data(), GL_STATIC_DRAW);
  return &(meshes_[mesh] = gpu);
}

void GlRenderer::ReleaseUnusedMeshes() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vertices);
      glDeleteBuffers(1, &it->second.indices);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

void GlRenderer::BindTexture(Texture& texture, const AtlasImage* image, GLenum unit) {
  glActiveTexture(unit);
  if (!image || image->width <= 0 || image->height <= 0 || image->pixels.empty()) {
    glBindTexture(GL_TEXTURE_2D, texture.id);
    return;
  }
  if (!texture.id) glGenTextures(1, &texture.id);
  glBindTexture(GL_TEXTURE_2D, texture.id);
  if (texture.image == image && texture.version == image->version) return;
  texture.image = image;
  texture.version = image->version;
  const bool single = image->channels == 1;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, single ? GL_R8 : GL_RGBA8, image->width, image->height, 0,
               single ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, image->pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (single) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  } else {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  }
}

GlProgram* GlRenderer::UseFogged(Fogged& f) {
  const RenderSettings& s = settings();
  const int mode = FogModeIndex(s);
  std::unique_ptr<GlProgram>& slot = f.byMode[mode];
  if (!slot) {
    slot = std::make_unique<GlProgram>();
    std::string error;
    if (!BuildFogged(*slot, f.name, f.vertex, f.fragment, f.defines, mode, gles_, error)) {
      world().log().Warning(error);
      slot->Clear();
    }
  }
  if (!slot->id()) return nullptr;
  // See SR_FOG: t = distance x scale; linear keeps clamp(offset - t).
  float scale = 0, offset = 1;
  constexpr float kLog2e = 1.44269504f;
  if (mode == 1) {
    const float span = std::max(1e-4f, s.fogEndDistance - s.fogStartDistance);
    scale = 1 / span;
    offset = s.fogEndDistance / span;
  } else if (mode == 2) {
    scale = s.fogDensity * kLog2e;
  } else if (mode == 3) {
    scale = s.fogDensity * std::sqrt(kLog2e);
  }
  glUseProgram(slot->id());
  glUniform2f(slot->Uniform("uFog"), scale, offset);
  SetColor3(slot->Uniform("uFogColor"), s.fogColor);
  return slot.get();
}

int GlRenderer::Submit(const RenderFrame& frame) {
  int calls = 0;
  // An opaque panel over the whole window hides the scene and whatever is drawn before it.
  const UiSystem* ui = world().Service<UiSystem>();
  bool covered = false;
  std::size_t firstQuad = 0;
  if (ui) {
    const UiDrawList& list = ui->drawList();
    const bool laidOut = list.screenSize.x > 0 && list.screenSize.y > 0;
    firstQuad = FirstVisibleQuad(list, laidOut ? list.screenSize : Vec2(frame.width, frame.height),
                                 covered);
  }
  const bool drawScene = frame.hasCamera && !covered;

  // A large window draws its scene at fewer pixels and scales it up, as phone games do: the
  // software and phone rasterisers pay per pixel. The interface keeps the full resolution.
  // With no scene to show, the window is only cleared: scaling up a clear costs a full pass.
  // A window with no depth buffer of its own has its scene drawn in the scene target too.
  const int percent = scaleDown_ ? SceneScalePercent(frame.width, frame.height) : 100;
  const int sceneWidth = std::max(1, frame.width * percent / 100);
  const int sceneHeight = std::max(1, frame.height * percent / 100);
  const bool ownTarget = percent < 100 || (!windowDepth_ && samples_ == 0);
  const bool scaled = drawScene && ownTarget && BindScaledTarget(sceneWidth, sceneHeight);
  if (scaled) {
    glViewport(0, 0, sceneWidth, sceneHeight);
  } else {
    BindTarget(frame.width, frame.height);
    glViewport(0, 0, frame.width, frame.height);
  }
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // A panel over the whole window is its clear colour: a full-screen quad costs a pass.
  const Color clear = covered ? ui->drawList().quads[firstQuad++].color : frame.clearColor;
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClearDepthf(1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (drawScene) {
    viewProjection_ = frame.projection * frame.view;
    target_ = scaled ? Vec2(sceneWidth, sceneHeight) : Vec2(frame.width, frame.height);
    calls += DrawBatches(frame, false);
    calls += DrawSky(frame);
    calls += DrawShadows(frame);
    calls += DrawBatches(frame, true);
    calls += DrawParticles(frame);
    calls += DrawColorVertices(frame, frame.trailVertices, trail_);
    calls += DrawColorVertices(frame, frame.spriteVertices, sprite_);
    calls += DrawWorldText(frame);
  }
  if (scaled) calls += PresentScaled(frame.width, frame.height);
  if (ui) calls += DrawUi(ui->drawList(), firstQuad);
  if (!scaled) Present(frame.width, frame.height);

  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  ReleaseUnusedMeshes();
  return calls;
}

int GlRenderer::DrawSky(const RenderFrame& frame) {
  if (!frame.drawSky) return 0;
  // After the opaque meshes, on the far plane: only the uncovered pixels are shaded.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUseProgram(sky_.id());
  const Mat4 rotation = frame.projection * Mat4(glm::mat3(frame.view));
  glUniformMatrix4fv(sky_.Uniform("uViewRotationProjection"), 1, GL_FALSE, &rotation[0][0]);
  SetColor3(sky_.Uniform("uTop"), frame.skyTop);
  SetColor3(sky_.Uniform("uHorizon"), frame.skyHorizon);
  SetColor3(sky_.Uniform("uBottom"), frame.skyBottom);
  glBindVertexArray(skyVao_);
  // Only the rows where the floor leaves sky to show, a pixel wider for rounding.
  const bool band = frame.skyFrom > 0 || frame.skyTo < 1;
  if (band) {
    const int height = static_cast<int>(target_.y);
    const int from = std::max(0, static_cast<int>(std::floor(frame.skyFrom * target_.y)) - 1);
    const int to = std::min(height, static_cast<int>(std::ceil(frame.skyTo * target_.y)) + 1);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, from, static_cast<int>(target_.x), to - from);
  }
  glDrawElements(GL_TRIANGLES, skyIndexCount_, GL_UNSIGNED_INT, nullptr);
  if (band) glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  return 1;
}

int GlRenderer::DrawBatches(const RenderFrame& frame, bool transparent) {
  auto first = std::find_if(frame.batches.begin(), frame.batches.end(),
                            [&](const MeshBatch& b) { return b.transparent == transparent; });
  if (first == frame.batches.end()) return 0;
  if (!transparent)
    instanceBuffer_.Upload(frame.instances.data(), frame.instances.size() * sizeof(InstanceData));
  static const Mesh* const unitCube = BuiltinMesh("Cube").get();

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // Our views mirror z (see Camera::ViewMatrix), so front faces wind clockwise on screen.
  glFrontFace(GL_CW);
  if (transparent) {
    BlendOver();
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }

  GlProgram* mesh = UseFogged(mesh_);
  if (!mesh) return 0;
  glUniformMatrix4fv(mesh->Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection_[0][0]);
  glUniform3fv(mesh->Uniform("uLightDirection"), 1, &frame.lightDirection[0]);
  SetColor3(mesh->Uniform("uLightColor"), frame.lightColor);
  SetColor3(mesh->Uniform("uAmbient"), settings().ambientLight);
  glUniform3fv(mesh->Uniform("uCameraPosition"), 1, &frame.cameraPosition[0]);
  glUniform1f(mesh->Uniform("uBlended"), transparent ? 1.0f : 0.0f);

  int calls = 0;
  for (auto it = first; it != frame.batches.end(); ++it) {
    const MeshBatch& batch = *it;
    if (batch.transparent != transparent || batch.instanceCount == 0) continue;
    // The ground a few depth steps back and no more: a slope term would let the sides of the
    // pieces sunk into a slanting floor show through it in the distance.
    if (batch.ground) {
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(0, 4);
    }
    if (!transparent && batch.mesh.get() == unitCube) {
      calls += DrawBoxes(frame, batch);
    } else {
      DrawInstances(batch.mesh, instanceBuffer_.id(), batch.firstInstance, batch.instanceCount);
      ++calls;
    }
    if (batch.ground) glDisable(GL_POLYGON_OFFSET_FILL);
  }
  glDepthMask(GL_TRUE);
  return calls;
}

void GlRenderer::DrawInstances(const std::shared_ptr<const Mesh>& mesh, GLuint buffer, int first,
                               int count) {
  if (count == 0) return;
  GpuMesh* gpu = MeshFor(mesh);
  glBindVertexArray(gpu->vao);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const std::size_t base = static_cast<std::size_t>(first) * sizeof(InstanceData);
  for (int column = 0; column < 4; ++column)
    FloatAttribute(4 + column, 4, sizeof(InstanceData),
                   base + offsetof(InstanceData, model) + column * sizeof(Vec4), 1);
  FloatAttribute(8, 4, sizeof(InstanceData), base + offsetof(InstanceData, color), 1);
  FloatAttribute(9, 4, sizeof(InstanceData), base + offsetof(InstanceData, params), 1);
  glDrawElementsInstanced(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr, count);
}

int GlRenderer::DrawBoxes(const RenderFrame& frame, const MeshBatch& batch) {
  // The boxes of each winding in draw order: the even ones from the front of the list, the
  // mirrored ones from its back, then turned round.
  boxes_.resize(static_cast<std::size_t>(batch.instanceCount));
  int even = 0, odd = batch.instanceCount;
  for (int i = 0; i < batch.instanceCount; ++i) {
    InstanceData box = frame.instances[static_cast<std::size_t>(batch.firstInstance + i)];
    const FacingPlacement placed = FacingEye(box.model, frame.cameraPosition);
    box.model = placed.model;
    boxes_[static_cast<std::size_t>(placed.reversed ? --odd : even++)] = box;
  }
  std::reverse(boxes_.begin() + odd, boxes_.end());
  boxBuffer_.Upload(boxes_.data(), boxes_.size() * sizeof(InstanceData));
  DrawInstances(NearFaces(false), boxBuffer_.id(), 0, even);
  DrawInstances(NearFaces(true), boxBuffer_.id(), even, batch.instanceCount - even);
  return (even > 0 ? 1 : 0) + (even < batch.instanceCount ? 1 : 0);
}

int GlRenderer::DrawShadows(const RenderFrame& frame) {
  if (frame.shadows.empty()) return 0;
  shadowBuffer_.Upload(frame.shadows.data(), frame.shadows.size() * sizeof(ShadowBlob));
  glUseProgram(shadow_.id());
  glUniformMatrix4fv(shadow_.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection_[0][0]);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1, -4);
  // Darkens what lies under each blob (the frame has merged blobs that share a spot).
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  glBlendFuncSeparate(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  glBindVertexArray(shadowVao_);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(frame.shadows.size()));
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  return 1;
}

int GlRenderer::DrawParticles(const RenderFrame& frame) {
  if (frame.particles.empty()) return 0;
  particleBuffer_.Upload(frame.particles.data(), frame.particles.size() * sizeof(ParticleDot));
  GlProgram* particle = UseFogged(particle_);
  if (!particle) return 0;
  glUniformMatrix4fv(particle->Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection_[0][0]);
  // The camera's axes are the view matrix's rows (its z is mirrored, x and y are not).
  const Vec3 right = Vec3(glm::row(frame.view, 0));
  const Vec3 up = Vec3(glm::row(frame.view, 1));
  glUniform3fv(particle->Uniform("uCameraRight"), 1, &right[0]);
  glUniform3fv(particle->Uniform("uCameraUp"), 1, &up[0]);
  glUniform3fv(particle->Uniform("uCameraPosition"), 1, &frame.cameraPosition[0]);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  BlendOver();
  glBindVertexArray(particleVao_);
  glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(frame.particles.size()));
  glDepthMask(GL_TRUE);
  return 1;
}

int GlRenderer::DrawColorVertices(const RenderFrame& frame, const std::vector<ColorVertex>& vertices,
                                  Fogged& fogged) {
  if (vertices.empty()) return 0;
  if (&fogged == &sprite_) {
    const UiSystem* ui = world().Service<UiSystem>();
    if (!ui || !ui->assets()) return 0;
    BindTexture(sprites_, &ui->assets()->sprites().image(), GL_TEXTURE0);
  }
  vertexBuffer_.Upload(vertices.data(), vertices.size() * sizeof(ColorVertex));
  glBindVertexArray(colorVao_);
  FloatAttribute(0, 3, sizeof(ColorVertex), offsetof(ColorVertex, position));
  FloatAttribute(1, 2, sizeof(ColorVertex), offsetof(ColorVertex, uv));
  FloatAttribute(2, 4, sizeof(ColorVertex), offsetof(ColorVertex, color));
  glDisableVertexAttribArray(3);
  glVertexAttrib1f(3, 0);
  GlProgram* program = UseFogged(fogged);
  if (!program) return 0;
  glUniformMatrix4fv(program->Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection_[0][0]);
  glUniform3fv(program->Uniform("uCameraPosition"), 1, &frame.cameraPosition[0]);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  BlendOver();
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
  glDepthMask(GL_TRUE);
  return 1;
}

int GlRenderer::DrawWorldText(const RenderFrame& frame) {
  if (frame.texts.empty()) return 0;
  UiSystem* ui = world().Service<UiSystem>();
  Font* font = ui && ui->assets() ? ui->assets()->font(false) : nullptr;
  if (!font) return 0;
  textVertices_.clear();
  const float lineAtUnitSize = font->LineHeight(1);
  for (const TextItem& item : frame.texts) {
    const TextMesh& text = *item.text;
    const float size = text.characterSize / (lineAtUnitSize > 0 ? lineAtUnitSize : 1);
    glyphQuads_.clear();
    font->LayoutBlock(text.text, size, {0, 0}, {0, 0}, text.anchor, false, text.lineSpacing,
                      glyphQuads_);
    const Vec4 color{text.color.r, text.color.g, text.color.b, text.color.a};
    const auto addGlyphs = [&](Vec4 tint, float outline) {
      for (const GlyphQuad& g : glyphQuads_) {
        auto at = [&](float x, float y) { return Vec3(item.model * Vec4(x, y, 0, 1)); };
        const TextVertex a{at(g.min.x, g.min.y), g.uv0, tint, outline};
        const TextVertex b{at(g.max.x, g.min.y), {g.uv1.x, g.uv0.y}, tint, outline};
        const TextVertex c{at(g.max.x, g.max.y), g.uv1, tint, outline};
        const TextVertex d{at(g.min.x, g.max.y), {g.uv0.x, g.uv1.y}, tint, outline};
        textVertices_.insert(textVertices_.end(), {a, b, c, a, c, d});
      }
    };
    // Every dark outline of a text before its fills, so no outline covers a neighbour's fill.
    if (text.outline) addGlyphs(Vec4(0, 0, 0, color.w), 1.0f);
    addGlyphs(color, 0.0f);
  }
  if (textVertices_.empty()) return 0;
  // Laying out may have added letters to the atlas: upload after it.
  BindTexture(glyphs_, &ui->assets()->glyphs().image(), GL_TEXTURE0);
  vertexBuffer_.Upload(textVertices_.data(), textVertices_.size() * sizeof(TextVertex));
  glBindVertexArray(colorVao_);
  FloatAttribute(0, 3, sizeof(TextVertex), offsetof(TextVertex, position));
  FloatAttribute(1, 2, sizeof(TextVertex), offsetof(TextVertex, uv));
  FloatAttribute(2, 4, sizeof(TextVertex), offsetof(TextVertex, color));
  FloatAttribute(3, 1, sizeof(TextVertex), offsetof(TextVertex, outline));
  GlProgram* program = UseFogged(text_);
  if (!program) return 0;
  glUniformMatrix4fv(program->Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection_[0][0]);
  glUniform3fv(program->Uniform("uCameraPosition"), 1, &frame.cameraPosition[0]);
  const float edge = GlyphAtlas::EdgeLevel();
  glUniform1f(program->Uniform("uEdge"), edge);
  glUniform1f(program->Uniform("uOutlineEdge"), edge - 0.22f);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  BlendOver();
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(textVertices_.size()));
  glDepthMask(GL_TRUE);
  return 1;
}

GlProgram* GlRenderer::UiProgram(int variant) {
  auto it = uiPrograms_.find(variant);
  if (it != uiPrograms_.end()) return it->second.get();
  auto program = std::make_unique<GlProgram>();
  std::string error;
  GlProgram* made = nullptr;
  if (program->Build("interface", shaders::kUiVertex, shaders::kUiFragment, gles_, error,
                     UiDefines(variant))) {
    glUseProgram(program->id());
    glUniform1i(program->Uniform("uSprites"), 0);
    glUniform1i(program->Uniform("uGlyphs"), 1);
    made = program.get();
  } else {
    world().log().Warning(error);
    program.reset();
  }
  uiPrograms_[variant] = std::move(program);
  return made;
}

int GlRenderer::DrawUi(const UiDrawList& list, std::size_t firstQuad) {
  if (firstQuad >= list.quads.size()) return 0;
  const Vec2 size = list.screenSize.x > 0 && list.screenSize.y > 0
                        ? list.screenSize
                        : Vec2(screen().width(), screen().height());
  uiVertices_.clear();
  uiRuns_.clear();
  uiKinds_.resize(list.quads.size());
  for (std::size_t i = firstQuad; i < list.quads.size(); ++i) {
    const UiQuad& q = list.quads[i];
    // Faded-out panels, shrunk pop-ups and parts slid off screen cost no run and no pixel.
    if (!QuadShows(q, size)) {
      uiKinds_[i] = -1;
      continue;
    }
    int variant = q.texture == UiTexture::Sprites ? 1 : q.texture == UiTexture::Glyphs ? 2 : 0;
    if (variant == 2 && q.outlineEdge < list.glyphEdge - 1e-3f) variant |= kOutline;
    if (variant != 2 && q.cornerRadius > 0) variant |= kRounded;
    if (q.fill == UiFill::Radial360) variant |= kRadial;
    uiKinds_[i] = variant;
  }
  uiGrouper_.Group(list, firstQuad, uiKinds_);
  for (const UiRunGrouper::Run& group : uiGrouper_.runs()) {
    uiRuns_.push_back({group.kind, static_cast<int>(uiVertices_.size()), 0});
    for (std::uint32_t i : group.quads) {
      const UiQuad& q = list.quads[i];
      const Vec4 shape{glm::length(q.axisX), glm::length(q.axisY), 0, q.fillClockwise ? 1.0f : 0.0f};
      const Vec4 params{q.cornerRadius, q.outlineEdge, q.fillAmount, q.fillStartDegrees};
      const Vec4 color{q.color.r, q.color.g, q.color.b, q.color.a};
      const Vec4 outline{q.outlineColor.r, q.outlineColor.g, q.outlineColor.b, q.outlineColor.a};
      auto corner = [&](float s, float t) {
        return UiVertex{q.origin + q.axisX * s + q.axisY * t, {s, t},
                        q.uv0 + (q.uv1 - q.uv0) * Vec2(s, t), color, outline, params, shape};
      };
      const UiVertex a = corner(0, 0), b = corner(1, 0), c = corner(1, 1), d = corner(0, 1);
      uiVertices_.insert(uiVertices_.end(), {a, b, c, a, c, d});
    }
    uiRuns_.back().vertexCount = static_cast<int>(uiVertices_.size()) - uiRuns_.back().firstVertex;
  }
  if (uiVertices_.empty()) return 0;
  BindTexture(sprites_, list.sprites, GL_TEXTURE0);
  BindTexture(glyphs_, list.glyphs, GL_TEXTURE1);
  uiBuffer_.Upload(uiVertices_.data(), uiVertices_.size() * sizeof(UiVertex));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  BlendOver();
  glBindVertexArray(uiVao_);
  int calls = 0;
  // Runs keep the order of overlapping quads; each draws with the cheapest shader its quads allow.
  for (const UiRun& run : uiRuns_) {
    GlProgram* program = UiProgram(run.variant);
    if (!program) continue;
    glUseProgram(program->id());
    glUniform2f(program->Uniform("uScreen"), size.x, size.y);
    glUniform1f(program->Uniform("uGlyphEdge"), list.glyphEdge);
    glDrawArrays(GL_TRIANGLES, run.firstVertex, run.vertexCount);
    ++calls;
  }
  glActiveTexture(GL_TEXTURE0);
  return calls;
}

}  // namespace sr
