/*
 * Turns a prepared frame into OpenGL calls. Init builds the programs, buffers and vertex arrays
 * once; Submit then picks a framebuffer, clears it, draws the scene and lays the interface over
 * it. Meshes and atlas images are uploaded when first needed and then cached, MeshFor by address
 * and weak owner, BindTexture by image and version. Programs affected by fog are kept per fog mode
 * and chosen through UseFogged. Submit ends by freeing the buffers of meshes that no longer exist,
 * so a pointer from MeshFor should not be kept beyond its frame.
 */
#include "platform/window/gl_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_system.h"
#include "platform/window/gl_draw_state.h"
#include "platform/window/gl_shaders.h"

namespace sr {

using gl::FloatAttribute;
using gl::SetColor3;

namespace {

const float kQuadCorners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
constexpr float kPi = 3.14159265358979f;

}  // namespace

GlRenderer::GlRenderer(World& world, bool gles, int samples)
    : Renderer(world),
      gles_(gles),
      targets_(world.log(), gles, samples),
      mesh_{"mesh", shaders::kMeshVertex, shaders::kMeshFragment, "", {}},
      particle_{"particle", shaders::kParticleVertex, shaders::kParticleFragment, "", {}},
      trail_{"trail", shaders::kColorVertex, shaders::kColorFragment, "#define KIND 0\n", {}},
      sprite_{"sprite", shaders::kColorVertex, shaders::kColorFragment, "#define KIND 1\n", {}},
      text_{"world text", shaders::kColorVertex, shaders::kColorFragment, "#define KIND 2\n", {}} {}

namespace {

// The result is both the slot in Fogged::byMode, which has 4 entries, and the number given to the
// shaders as FOG, so a new mode needs a change in all three places.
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
  if (sprites_.id) glDeleteTextures(1, &sprites_.id);
  if (glyphs_.id) glDeleteTextures(1, &glyphs_.id);
}

bool GlRenderer::Init(std::string& error) {
  using namespace shaders;
  if (!sky_.Build("sky", kSkyVertex, kSkyFragment, gles_, error) ||
      !shadow_.Build("shadow", kShadowVertex, kShadowFragment, gles_, error) ||
      !targets_.Init(error))
    return false;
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
  // Created before the vertex arrays below, because each attribute records the buffer that is
  // bound at that moment.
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
      // The loop includes i = 24, so each ring has 25 points and the last repeats the first to
      // close the seam. r is the ring's horizontal radius: 1 at the horizon, about 0 at the poles.
      // The 14 rings make 350 directions.
      const float a = 2 * kPi * i / around, r = std::cos(glm::radians(e));
      directions.push_back({r * std::cos(a), std::sin(glm::radians(e)), r * std::sin(a)});
    }
  std::vector<std::uint32_t> domeIndices;
  const std::uint32_t row = around + 1;
  for (std::uint32_t ring = 0; ring + 1 < std::size(elevations); ++ring)
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(around); ++i) {
      // A point and its neighbour in the next ring are 25 apart. Ring 1 with i = 2 gives a = 27
      // and b = 52, so the triangles are 27, 28, 53 and 27, 53, 52. The 13 bands together make 13
      // x 24 x 6 = 1872 indices.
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
  // The index buffer binding is part of the vertex array's state, so it must be made while skyVao_
  // is bound.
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
  // A divisor of 1 advances these once per instance while the corners in attribute 0 advance per
  // vertex, so one record serves all six corners of its quad.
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

// A hit binds nothing, while an upload leaves the mesh's vertex array bound, so callers cannot
// count on either. Contents are sent once per owner: altering a Mesh object that is already cached
// would not reach the GPU.
GlRenderer::GpuMesh* GlRenderer::MeshFor(const std::shared_ptr<const Mesh>& shared) {
  const Mesh* mesh = shared.get();
  auto it = meshes_.find(mesh);
  // A freed mesh's address may come back for a new mesh: its weak owner tells them apart.
  if (it != meshes_.end() && it->second.owner.lock() == shared) return &it->second;
  GpuMesh gpu;
  // When a new mesh has taken a freed one's address, the old entry's GL names are reused and
  // refilled, so none are lost when the entry is overwritten below.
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

// Leaves the texture bound on `unit`, uploading only when the image or its version differs from
// the last upload. With no usable image it binds whatever was uploaded before, or 0 if nothing
// was.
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
  // The rows are tightly packed. Under GL's default alignment of 4, a one-channel image 5 pixels
  // wide would be read as 8 bytes a row and come out skewed.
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
      // The cleared program stays in its slot with id 0, so the next call finds the slot filled
      // and returns null without compiling or warning again.
      slot->Clear();
    }
  }
  if (!slot->id()) return nullptr;
  // See SR_FOG: t = distance x scale; linear keeps clamp(offset - t).
  float scale = 0, offset = 1;
  constexpr float kLog2e = 1.44269504f;
  if (mode == 1) {
    // The floor prevents a division by zero when the end is not beyond the start. With fog from 20
    // to 100 the span is 80, scale 0.0125 and offset 1.25: at distance 20 the share kept is 1.25 -
    // 0.25 = 1, at 60 it is 0.5 and at 100 it is 0.
    const float span = std::max(1e-4f, s.fogEndDistance - s.fogStartDistance);
    scale = 1 / span;
    offset = s.fogEndDistance / span;
  } else if (mode == 2) {
    // The factor log2(e) turns a power of e into a power of 2: 2^-t equals e^-(density x
    // distance).
    scale = s.fogDensity * kLog2e;
  } else if (mode == 3) {
    // The root is taken because t is to be squared: t x t then carries one whole factor of
    // log2(e).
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
  // Can become true only inside the block below, so `covered` also guarantees that ui is not null
  // where the clear colour is read.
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
  const int percent = targets_.scaleDown() ? SceneScalePercent(frame.width, frame.height) : 100;
  // At 1080 x 1920 the percentage is 66, which gives a scene of 712 x 1267. The floor of 1 stops a
  // very short side from being cut to 0.
  const int sceneWidth = std::max(1, frame.width * percent / 100);
  const int sceneHeight = std::max(1, frame.height * percent / 100);
  // A multisampled target brings its own depth buffer, so a window without one needs the scene
  // target only when samples() is 0. Below 100 percent the scene target takes precedence over
  // multisampling.
  const bool ownTarget = percent < 100 || (!targets_.windowDepth() && targets_.samples() == 0);
  const bool scaled = drawScene && ownTarget && targets_.BindScaled(sceneWidth, sceneHeight);
  if (scaled) {
    glViewport(0, 0, sceneWidth, sceneHeight);
  } else {
    targets_.Bind(frame.width, frame.height);
    glViewport(0, 0, frame.width, frame.height);
  }
  // glClear obeys the write masks, so they are opened first; with the depth mask left off, the old
  // depth values would survive the clear.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // A panel over the whole window is its clear colour: a full-screen quad costs a pass.
  const Color clear = covered ? ui->drawList().quads[firstQuad++].color : frame.clearColor;
  // If quad 5 is the covering panel, its colour is used here and firstQuad is now 6, so DrawUi
  // starts after it.
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClearDepthf(1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (drawScene) {
    viewProjection_ = frame.projection * frame.view;
    target_ = scaled ? Vec2(sceneWidth, sceneHeight) : Vec2(frame.width, frame.height);
    // Opaque meshes go first and blended ones later, because a blended pixel mixes with the colour
    // already behind it.
    calls += DrawBatches(frame, false);
    calls += DrawSky(frame);
    calls += DrawShadows(frame);
    calls += DrawBatches(frame, true);
    calls += DrawParticles(frame);
    calls += DrawColorVertices(frame, frame.trailVertices, trail_);
    calls += DrawColorVertices(frame, frame.spriteVertices, sprite_);
    calls += DrawWorldText(frame);
  }
  // The scaled scene goes to the window before the interface, which is then drawn over it at full
  // resolution. On the other route the interface is drawn into the target chosen by Bind, so
  // Present has to wait until it is in.
  if (scaled) calls += targets_.PresentScaled(frame.width, frame.height);
  if (ui) calls += DrawUi(ui->drawList(), firstQuad);
  if (!scaled) targets_.Present(frame.width, frame.height);

  glBindVertexArray(0);
  glUseProgram(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  ReleaseUnusedMeshes();
  return calls;
}

}  // namespace sr
