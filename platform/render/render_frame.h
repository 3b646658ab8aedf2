#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/steady_sort.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_settings.h"

namespace sr {

class World;
class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;
class SpriteRenderer;
class TextMesh;
class SpriteAtlas;

// Per-instance data of an instanced mesh draw, laid out for a vertex buffer.
struct InstanceData {
  Mat4 model;
  Vec4 color;   // surface colour, linear RGBA
  Vec4 params;  // x: shininess 0 ... 1; y: 1 when lit, 0 for a flat colour
};

// Instances of one mesh drawn in one pass: a single draw call. Lit and flat-coloured surfaces
// share it, each instance saying whether light falls on it.
struct MeshBatch {
  std::shared_ptr<const Mesh> mesh;
  bool transparent = false;
  bool ground = false;    // see MeshRenderer::ground; never for a blended batch
  int firstInstance = 0;  // into RenderFrame::instances
  int instanceCount = 0;
};

// A soft round shadow lying on the shadow plane.
struct ShadowBlob {
  Vec3 center;
  float radius;    // world units
  float strength;  // 0 ... 1
};

// A camera-facing dot of a particle system.
struct ParticleDot {
  Vec3 position;
  float size;  // world units across
  Vec4 color;
};

// Triangle-list vertex of trails, sprites and world text.
struct ColorVertex {
  Vec3 position;
  Vec2 uv;
  Vec4 color;
};

struct TextItem {
  const TextMesh* text = nullptr;
  Mat4 model{1.0f};
};

// Everything one frame draws, gathered from the scene without touching the GPU. The GL
// renderer turns each batch into one draw call; the headless renderer builds it too, so both
// run the same scene walk, camera and batching.
class RenderFrame {
 public:
  // Walks the active scene. Reuses its buffers: no allocation once they have grown.
  void Build(World& world, const RenderSettings& settings, const SpriteAtlas* atlas,
             int screenWidth, int screenHeight);

  bool hasCamera = false;
  Mat4 view{1.0f};
  Mat4 projection{1.0f};
  Vec3 cameraPosition{0, 0, 0};
  Color clearColor;
  bool drawSky = false;
  Color skyTop, skyHorizon, skyBottom;  // already tinted
  // The band of the screen's height, from the bottom (0) to the top (1), where the sky can show:
  // below it the settings' opaque floor covers every pixel.
  float skyFrom = 0, skyTo = 1;
  Vec3 lightDirection{0, -1, 0};        // towards which the light shines
  Color lightColor;                     // colour x intensity
  int width = 0, height = 0;            // pixels

  std::vector<MeshBatch> batches;  // opaque first, the ground last of them; then transparent
  std::vector<InstanceData> instances;
  std::vector<ShadowBlob> shadows;
  std::vector<ParticleDot> particles;
  std::vector<ColorVertex> trailVertices;   // triangles
  std::vector<ColorVertex> spriteVertices;  // triangles, sampling the UI's sprite atlas
  std::vector<TextItem> texts;
  // Mesh renderers left out because their bounds lie outside the camera's view.
  int culled = 0;
  // Mesh renderers left out because the settings' opaque floor covers them.
  int hidden = 0;
  // Mesh renderers left out because they could not be seen: too small on screen to cover a
  // pixel, or a detail wholly in the distance fog.
  int unseen = 0;

  // Draw calls the frame needs with one call per batch and kind of primitive.
  int DrawCallEstimate() const;

 private:
  struct Pending {
    std::uint32_t batch;
    std::uint32_t source;  // place in the world's list of meshes
    float depth;           // world units along the view axis to where it draws from
    InstanceData data;
  };
  struct Key {
    const Mesh* mesh;
    bool transparent;
    bool ground;
    bool operator==(const Key&) const = default;
  };
  // The switched-on drawables of the world: meshes and particles into the frame, the
  // camera-facing kinds kept for later, the light and a camera.
  void Gather(World& world);
  void AddMesh(const MeshRenderer& renderer, std::uint32_t source);
  // Where a mesh renderer stands in the view and in the world.
  struct Piece {
    float depth;     // world units along the view axis to its centre
    float reach;     // ... to the nearest its bounds come, at least 0
    Vec3 center;     // of the world box around its bounds
    Vec3 halfSize;   // of that box; only measured while an opaque floor is in force
  };
  // One instance of `mesh` into its batch, which `color`'s alpha makes opaque or blended and
  // `ground` puts after the other opaque ones. False when the opaque floor hides it.
  bool AddInstance(const std::shared_ptr<const Mesh>& mesh, std::uint32_t source,
                   const Piece& piece, Mat4 model, Color color, Vec4 params, bool ground);
  void AddParticles(const ParticleSystem& system);
  void AddTrail(const TrailRenderer& trail);
  void AddSprite(const SpriteRenderer& sprite);
  void AddText(const TextMesh& text);
  void SortBatches();
  // Merges the blobs that share a spot.
  void MergeShadows();
  // Leaves out the blobs outside the view or less than a pixel across; merged first, so that a
  // blob out of view still deepens the one in view it shares a spot with.
  void DropUnseenShadows();
  std::uint32_t BatchFor(const Key& key, const std::shared_ptr<const Mesh>& mesh);
  static void AddQuad(std::vector<ColorVertex>& out, const Mat4& model, Vec2 min, Vec2 max,
                      Vec2 uv0, Vec2 uv1, Vec4 color);

  // A bounding sphere reaches into the view.
  bool InView(Vec3 center, float radius) const;
  // Leaves out what lies wholly beneath the opaque floor and cuts an upright unit cube off just
  // under it. False: the instance cannot show.
  bool AboveFloor(const Piece& piece, bool unitCube, Mat4& instance) const;
  // Where the sky can show once the opaque floor hides what is beneath it.
  void FindSkyBand();
  // The share of the screen's height a bounding sphere at this depth covers; infinite when
  // it is not judged by size (no camera, or the sphere reaches the eye's plane).
  float ScreenShare(float depth, float radius) const;
  // The sides-only mesh `renderer` is drawn as, at the coarse detail or not, while the renderer
  // stacked on it hides its top (see MeshRenderer::Cover); null while it shows whole.
  // `depth` and `radius` are the renderer's own bounding sphere's.
  const std::shared_ptr<const Mesh>* CoveredMesh(const MeshRenderer& renderer, bool coarse,
                                                 float depth, float radius) const;

  // Walk state of the frame being built.
  bool cull_ = false;
  Vec4 planes_[6];  // the view's planes, inside where dot(plane, (p, 1)) >= 0
  Vec3 eye_{0, 0, 0};
  Vec3 viewAxis_{0, 0, 1};
  float halfViewHeight_ = 1;  // the view's half height at one world unit of depth
  float smallestShare_ = 0;   // of the screen's height, below which a mesh is left out
  float fullFog_ = 0;         // world units from the eye from where the fog covers everything
  const RenderSettings* settings_ = nullptr;
  const RenderSettings::Floor* floor_ = nullptr;  // set while the camera is above it
  const SpriteAtlas* atlas_ = nullptr;
  const Camera* camera_ = nullptr;
  const Camera* firstCamera_ = nullptr;
  const Light* light_ = nullptr;
  Quat cameraRotation_{1, 0, 0, 0};
  std::vector<const TrailRenderer*> trails_;
  std::vector<const SpriteRenderer*> sprites_;
  std::vector<const TextMesh*> texts_;

  std::vector<Key> keys_;
  std::vector<std::shared_ptr<const Mesh>> keyMeshes_;
  std::vector<float> keyDepths_;  // sum of the draw-order depths of each batch's instances
  std::vector<Pending> pending_;
  std::vector<int> order_;
  std::vector<int> offsets_;
  std::vector<int> slotOf_;  // batch key -> its place in `batches`
  std::vector<SteadySort::Entry> drawOrder_;    // sort key, pending index
  std::vector<SteadySort::Entry> shadowOrder_;  // cell, shadow index
  std::vector<std::uint32_t> drawSources_;    // of each drawOrder_ entry, as in Pending
  std::vector<std::uint32_t> shadowSources_;  // of each shadow, as in Pending
  std::uint32_t sourceLimit_ = 0;             // meshes gathered
  SteadySort drawSort_;
  SteadySort shadowSort_;
  std::vector<ShadowBlob> mergedShadows_;
  std::uint32_t lastBatch_ = 0;
};

}  // namespace sr
