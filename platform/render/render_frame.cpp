#include "platform/render/render_frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/render/trail_renderer.h"
#include "platform/ui/sprite_atlas.h"

namespace sr {

namespace {

Vec4 ToVec4(Color c) { return {c.r, c.g, c.b, c.a}; }
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color Scale(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

constexpr float kOpaque = 0.999f;  // alpha at or above which a surface needs no blending
// Pixels across the sphere around a mesh's bounds below which it cannot cover more than about
// one pixel: a wrist or a nose far away, lost in the colour of what it sits on.
constexpr float kSmallestPixels = 1.5f;

// The colour a renderer's surface is drawn in.
Color DrawnColor(const Material& material) {
  const ShaderKind shader = material.shader();
  return shader == ShaderKind::Lit || shader == ShaderKind::Unlit ? material.SurfaceColor()
                                                                  : material.color();
}

// A world box's centre and the radius of the sphere around it, from a mesh's bounds.
void BoundingSphere(const Bounds& b, const Mat4& model, Vec3 scale, Vec3& center, float& radius) {
  center = Vec3(model * Vec4(b.center(), 1));
  radius = glm::length(b.size() * 0.5f) * std::max(scale.x, std::max(scale.y, scale.z));
}

}  // namespace

std::uint32_t RenderFrame::BatchFor(const Key& key, const std::shared_ptr<const Mesh>& mesh) {
  if (lastBatch_ < keys_.size() && keys_[lastBatch_] == key) return lastBatch_;
  for (std::uint32_t i = 0; i < keys_.size(); ++i)
    if (keys_[i] == key) return lastBatch_ = i;
  keys_.push_back(key);
  keyMeshes_.push_back(mesh);
  keyDepths_.push_back(0);
  return lastBatch_ = static_cast<std::uint32_t>(keys_.size() - 1);
}

void RenderFrame::AddQuad(std::vector<ColorVertex>& out, const Mat4& model, Vec2 min, Vec2 max,
                          Vec2 uv0, Vec2 uv1, Vec4 color) {
  const Vec3 a = Vec3(model * Vec4(min.x, min.y, 0, 1));
  const Vec3 b = Vec3(model * Vec4(max.x, min.y, 0, 1));
  const Vec3 c = Vec3(model * Vec4(max.x, max.y, 0, 1));
  const Vec3 d = Vec3(model * Vec4(min.x, max.y, 0, 1));
  // uv0 belongs to the bottom-left corner (min), uv1 to the top-right (max).
  const ColorVertex va{a, uv0, color}, vb{b, {uv1.x, uv0.y}, color};
  const ColorVertex vc{c, uv1, color}, vd{d, {uv0.x, uv1.y}, color};
  out.insert(out.end(), {va, vc, vb, va, vd, vc});
}

void RenderFrame::Build(World& world, const RenderSettings& settings, const SpriteAtlas* atlas,
                        int screenWidth, int screenHeight) {
  width = std::max(1, screenWidth);
  height = std::max(1, screenHeight);
  batches.clear();
  instances.clear();
  shadows.clear();
  particles.clear();
  trailVertices.clear();
  spriteVertices.clear();
  texts.clear();
  keys_.clear();
  keyMeshes_.clear();
  keyDepths_.clear();
  pending_.clear();
  shadowSources_.clear();
  sourceLimit_ = 0;
  trails_.clear();
  sprites_.clear();
  texts_.clear();
  lastBatch_ = 0;
  settings_ = &settings;
  atlas_ = atlas;
  camera_ = Camera::main();
  firstCamera_ = nullptr;
  light_ = nullptr;
  culled = 0;
  hidden = 0;
  unseen = 0;
  // Culling needs the camera before the walk; a scene with no main camera is drawn whole.
  cull_ = camera_ != nullptr;
  if (cull_) {
    const Mat4 m = camera_->ProjectionMatrix() * camera_->ViewMatrix();
    const Vec4 row[4] = {glm::row(m, 0), glm::row(m, 1), glm::row(m, 2), glm::row(m, 3)};
    for (int i = 0; i < 3; ++i) {
      planes_[2 * i] = row[3] + row[i];
      planes_[2 * i + 1] = row[3] - row[i];
    }
    for (Vec4& p : planes_) p /= glm::length(Vec3(p));
    eye_ = camera_->transform().position();
    viewAxis_ = camera_->transform().forward();
    halfViewHeight_ = std::tan(glm::radians(Clamp(camera_->fieldOfView, 1e-3f, 179.0f)) * 0.5f);
  }
  smallestShare_ = kSmallestPixels / static_cast<float>(height);
  // Only linear fog ever covers a surface wholly.
  fullFog_ = settings.fog && settings.fogMode == FogMode::Linear
                 ? settings.fogEndDistance
                 : std::numeric_limits<float>::infinity();
  const auto& floor = settings.opaqueFloor;
  floor_ = cull_ && floor && eye_.y > floor->height ? &*floor : nullptr;

  Gather(world);
  if (!camera_) camera_ = firstCamera_;

  hasCamera = camera_ != nullptr;
  if (camera_) {
    view = camera_->ViewMatrix();
    projection = camera_->ProjectionMatrix();
    cameraPosition = camera_->transform().position();
    cameraRotation_ = camera_->transform().rotation();
    clearColor = camera_->backgroundColor;
    drawSky = camera_->drawSky && settings.skybox && settings.skybox->shader() == ShaderKind::Sky;
  } else {
    clearColor = {0, 0, 0, 1};
    drawSky = false;
  }
  if (drawSky) {
    const Material& sky = *settings.skybox;
    const Color tint = sky.GetColor("_Tint");
    skyTop = Multiply(sky.GetColor("_SkyTop"), tint);
    skyHorizon = Multiply(sky.GetColor("_SkyHorizon"), tint);
    skyBottom = Multiply(sky.GetColor("_SkyBottom"), tint);
  }
  FindSkyBand();
  if (light_) {
    lightDirection = glm::normalize(light_->direction());
    lightColor = Scale(light_->color, light_->intensity);
  } else {
    lightDirection = glm::normalize(Vec3(0.3f, -1, 0.4f));
    lightColor = {0, 0, 0, 1};
  }

  // Camera-facing geometry needs the camera, known only once the walk is over.
  if (hasCamera) {
    for (const TrailRenderer* trail : trails_) AddTrail(*trail);
    for (const SpriteRenderer* sprite : sprites_) AddSprite(*sprite);
    for (const TextMesh* text : texts_) AddText(*text);
    // World text blends without writing depth: far labels first, so a nearer one covers
    // them instead of a gate's distant amount printing over a close one's.
    const Vec3 axis = cameraRotation_ * kForward;
    auto depthOf = [&](const TextItem& item) { return glm::dot(Vec3(item.model[3]) - cameraPosition, axis); };
    std::sort(texts.begin(), texts.end(),
              [&](const TextItem& a, const TextItem& b) { return depthOf(a) > depthOf(b); });
  }
  SortBatches();
  MergeShadows();
  DropUnseenShadows();
}

void RenderFrame::Gather(World& world) {
  using Kind = Drawable::Kind;
  // What is on the lists is switched on: enabled, with its object active.
  // Thousands of plates scattered in memory: fetch the next renderers, then their material
  // and placement, while working on this one.
  const auto& meshes = Drawable::Live(world, Kind::Mesh);
  const std::size_t count = meshes.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i + 6 < count) __builtin_prefetch(meshes[i + 6]);
    if (i + 3 < count) {
      const auto& next = static_cast<const MeshRenderer&>(*meshes[i + 3]);
      __builtin_prefetch(next.drawnMaterial());
      __builtin_prefetch(&next.transform());
    }
    AddMesh(static_cast<const MeshRenderer&>(*meshes[i]), static_cast<std::uint32_t>(i));
  }
  sourceLimit_ = static_cast<std::uint32_t>(count);
  for (const Drawable* d : Drawable::Live(world, Kind::Particles))
    AddParticles(static_cast<const ParticleSystem&>(*d));
  for (const Drawable* d : Drawable::Live(world, Kind::Trail))
    trails_.push_back(static_cast<const TrailRenderer*>(d));
  for (const Drawable* d : Drawable::Live(world, Kind::Sprite))
    sprites_.push_back(static_cast<const SpriteRenderer*>(d));
  for (const Drawable* d : Drawable::Live(world, Kind::Text))
    texts_.push_back(static_cast<const TextMesh*>(d));
  const auto& lights = Drawable::Live(world, Kind::Light);
  light_ = lights.empty() ? nullptr : static_cast<const Light*>(lights.front());
  const auto& cameras = Drawable::Live(world, Kind::Camera);
  firstCamera_ = cameras.empty() ? nullptr : static_cast<const Camera*>(cameras.front());
}

void RenderFrame::AddMesh(const MeshRenderer& renderer, std::uint32_t source) {
  const Material* material = renderer.drawnMaterial();
  const Mesh* mesh = renderer.mesh.get();
  if (!material || !mesh || mesh->indices().empty()) return;
  const ShaderKind shader = material->shader();
  if (shader == ShaderKind::Sky) return;
  const Transform& t = renderer.transform();
  const Mat4& model = t.localToWorld();
  const Vec3 scale = glm::abs(t.lossyScale());
  const Bounds& b = mesh->bounds();
  Vec3 center;
  float radius = 0;
  BoundingSphere(b, model, scale, center, radius);
  const Vec3 size = b.size() * scale;
  const Color color = DrawnColor(*material);
  if (color.a <= 0) return;
  if (!InView(center, radius)) {
    ++culled;
  } else {
    const float depth = glm::dot(center - eye_, viewAxis_);
    const float share = ScreenShare(depth, radius);
    // Every point of the bounds is at least as far from the eye as its depth along the view.
    const bool lostInFog = !renderer.drawnInFullFog && cull_ && depth - radius >= fullFog_;
    if (share < smallestShare_ || lostInFog) {
      ++unseen;
    } else {
      const std::shared_ptr<const Mesh>& whole = Mesh::AtScreenHeight(renderer.mesh, share);
      const std::shared_ptr<const Mesh>* sides =
          renderer.cover.by ? CoveredMesh(renderer, whole != renderer.mesh, depth, radius) : nullptr;
      const std::shared_ptr<const Mesh>& detail = sides ? *sides : whole;
      const Vec4 params{material->shininess(), shader == ShaderKind::Lit ? 1.0f : 0.0f, 0, 0};
      // Only the opaque floor's test reads the world box's extent.
      const Vec3 halfSize = floor_ ? 0.5f * (glm::abs(Vec3(model[0])) * b.size().x +
                                             glm::abs(Vec3(model[1])) * b.size().y +
                                             glm::abs(Vec3(model[2])) * b.size().z)
                                   : Vec3(0);
      const Piece piece{depth, std::max(0.0f, depth - radius), center, halfSize};
      bool sized = detail->shapes().empty(), drawn = false;
      if (sized) {
        drawn = AddInstance(detail, source, piece, model, color, params, renderer.ground);
      } else {
        // Drawn as its shared shapes, in their batches; the whole mesh still culls and casts.
        // Each part is as fine as its own size on screen asks, and left out below a pixel.
        const float stretch = std::max(scale.x, std::max(scale.y, scale.z));
        for (const Mesh::PlacedShape& part : detail->shapes()) {
          const float partDepth = glm::dot(Vec3(model * Vec4(part.center, 1)) - eye_, viewAxis_);
          const float partShare = ScreenShare(partDepth, part.radius * stretch);
          if (partShare < smallestShare_) continue;
          sized = true;
          const Color tinted = Multiply(color, part.tint);
          drawn = AddInstance(Mesh::AtScreenHeight(part.shape, partShare), source, piece,
                              model * part.placement, tinted, params, renderer.ground) ||
                  drawn;
        }
      }
      if (!sized) ++unseen;
      else if (!drawn) ++hidden;
    }
  }

  // A caster out of view can still throw its shadow into view.
  if (!renderer.castShadows) return;
  const float bottom = center.y - size.y * 0.5f;
  const float height = bottom - settings_->shadowPlaneHeight;
  if (height < -0.05f || settings_->shadowFadeHeight <= 0) return;
  const float fade = 1 - height / settings_->shadowFadeHeight;
  if (fade <= 0) return;
  const float blob = std::max(size.x, size.z) * 0.6f * (1 + 0.3f * (1 - fade));
  shadows.push_back({{center.x, settings_->shadowPlaneHeight, center.z},
                     blob,
                     settings_->shadowStrength * fade * color.a});
  shadowSources_.push_back(source);
}

bool RenderFrame::AddInstance(const std::shared_ptr<const Mesh>& mesh, std::uint32_t source,
                              const Piece& piece, Mat4 model, Color color, Vec4 params,
                              bool ground) {
  if (color.a <= 0) return true;
  static const Mesh* const kUnitCube = BuiltinMesh("Cube").get();
  if (floor_ && !AboveFloor(piece, mesh.get() == kUnitCube, model)) return false;
  const bool transparent = color.a < kOpaque;
  const std::uint32_t batch = BatchFor({mesh.get(), transparent, ground && !transparent}, mesh);
  // Opaque pieces go by their nearest reach, so a long wall draws before what lies behind it;
  // blended ones by their centre, as they cover each other.
  const float depth = transparent ? piece.depth : piece.reach;
  keyDepths_[batch] += depth;
  pending_.push_back({batch, source, depth, {model, ToVec4(color), params}});
  return true;
}

bool RenderFrame::AboveFloor(const Piece& piece, bool unitCube, Mat4& instance) const {
  constexpr float kTuck = 0.01f;  // world units a cut edge stays beneath the floor's top
  const RenderSettings::Floor& floor = *floor_;
  // A cube part of a composed mesh has a box of its own; other parts go by the whole mesh's.
  const Vec3 center = unitCube ? Vec3(instance[3]) : piece.center;
  const Vec3 halfSize = unitCube ? 0.5f * (glm::abs(Vec3(instance[0])) + glm::abs(Vec3(instance[1])) +
                                           glm::abs(Vec3(instance[2])))
                                 : piece.halfSize;
  // Only what the floor spreads under entirely.
  if (center.x - halfSize.x < floor.min.x || center.x + halfSize.x > floor.max.x ||
      center.z - halfSize.z < floor.min.y || center.z + halfSize.z > floor.max.y)
    return true;
  const float cut = floor.height - kTuck;
  const float top = center.y + halfSize.y, bottom = center.y - halfSize.y;
  if (top < cut) return false;
  if (!unitCube || bottom >= cut) return true;
  // An upright cube (its height along its y axis alone) keeps the part above the cut; its
  // faces keep their colour (lit per vertex, only a highlight may shift a little).
  Vec4& up = instance[1];
  const float tilt = 1e-5f * (glm::length(Vec3(instance[0])) + glm::length(Vec3(up)) +
                              glm::length(Vec3(instance[2])));
  if (std::abs(instance[0].y) > tilt || std::abs(instance[2].y) > tilt || std::abs(up.x) > tilt ||
      std::abs(up.z) > tilt)
    return true;
  const float kept = top - cut;
  up *= kept / (top - bottom);
  instance[3].y = cut + kept * 0.5f;
  return true;
}

bool RenderFrame::InView(Vec3 center, float radius) const {
  if (!cull_) return true;
  for (const Vec4& p : planes_)
    if (glm::dot(Vec3(p), center) + p.w < -radius) return false;
  return true;
}

void RenderFrame::FindSkyBand() {
  skyFrom = 0;
  skyTo = 1;
  if (!drawSky || !floor_) return;
  // The view's corners at a depth, from the projection: x and y reach depth x tan of half the
  // view across and up.
  const float tanAcross = 1 / projection[0][0], tanUp = 1 / projection[1][1];
  const float nearPlane = projection[3][2] / (projection[2][2] - 1);
  const float farPlane = projection[3][2] / (projection[2][2] + 1);
  const Vec3 right = cameraRotation_ * Vec3(1, 0, 0), up = cameraRotation_ * Vec3(0, 1, 0);
  const Vec3 forward = cameraRotation_ * kForward;
  auto corner = [&](float x, float y, float depth) {
    return cameraPosition + (right * (x * tanAcross) + up * (y * tanUp) + forward) * depth;
  };
  const RenderSettings::Floor& floor = *floor_;
  // Each pixel's ray must leave the near plane above the floor and stay over the floor as far
  // as the far plane, so that it meets the floor unless its far end is above it.
  for (float x : {-1.0f, 1.0f})
    for (float y : {-1.0f, 1.0f}) {
      if (corner(x, y, nearPlane).y <= floor.height) return;
      for (float depth : {nearPlane, farPlane}) {
        const Vec3 p = corner(x, y, depth);
        if (p.x < floor.min.x || p.x > floor.max.x || p.z < floor.min.y || p.z > floor.max.y) return;
      }
    }
  // On the far plane the height is affine in the screen's coordinates (-1 ... 1): a row shows
  // sky where its highest point is above the floor.
  const float centre = corner(0, 0, farPlane).y;
  const float across = std::abs(corner(1, 0, farPlane).y - centre);
  const float rise = corner(0, 1, farPlane).y - centre;
  const float needed = floor.height - centre - across;
  if (std::abs(rise) < 1e-6f) {
    if (needed > 0) skyFrom = skyTo = 0;
    return;
  }
  const float row = Clamp((needed / rise + 1) * 0.5f, 0.0f, 1.0f);
  if (rise > 0) {
    skyFrom = row;
  } else {
    skyTo = row;
  }
  if (skyFrom >= skyTo) drawSky = false;
}

float RenderFrame::ScreenShare(float depth, float radius) const {
  if (!cull_ || depth <= 0) return std::numeric_limits<float>::infinity();
  return radius / (depth * halfViewHeight_);
}

const std::shared_ptr<const Mesh>* RenderFrame::CoveredMesh(const MeshRenderer& renderer,
                                                            bool coarse, float depth,
                                                            float radius) const {
  const MeshRenderer::Cover& cover = renderer.cover;
  const std::shared_ptr<const Mesh>& sides = coarse && cover.mesh ? cover.mesh->lod() : cover.mesh;
  const MeshRenderer* above = cover.by.get();
  if (!cull_ || !sides || !above || !above->mesh || !above->enabled() ||
      !above->gameObject().activeInHierarchy())
    return nullptr;
  const Material* paint = above->drawnMaterial();
  if (!paint || DrawnColor(*paint).a < kOpaque || paint->shader() == ShaderKind::Sky) return nullptr;
  const Mat4& own = renderer.transform().localToWorld();
  const Mat4& other = above->transform().localToWorld();
  const Vec3 up = Vec3(own[1]);
  const float unitSquared = glm::dot(up, up);
  if (unitSquared <= 0) return nullptr;
  // Turned and sized alike: the same axes, to rounding. Squared lengths: this runs per plate.
  constexpr float kAlike = 1e-4f;  // of the axes' lengths
  for (int axis = 0; axis < 3; ++axis) {
    const Vec3 mine = Vec3(own[axis]), difference = Vec3(other[axis]) - mine;
    if (glm::dot(difference, difference) > kAlike * kAlike * glm::dot(mine, mine)) return nullptr;
  }
  const Vec3 offset = Vec3(other[3]) - Vec3(own[3]);
  const float along = glm::dot(offset, up) / unitSquared;  // own units
  if (along <= 0 || along > cover.reach) return nullptr;
  const Vec3 aside = offset - up * along;
  if (glm::dot(aside, aside) > cover.slack * cover.slack) return nullptr;
  // Seen from above, the faces underneath turn away.
  if (glm::dot(eye_ - Vec3(own[3]), up) <= 0) return nullptr;
  // A coarse plate on a detailed one (or the other way round) need not fit it. Plates of one
  // shape (whatever their colour) on the same axes have the same bounds, moved by the offset.
  float aboveDepth = depth + glm::dot(offset, viewAxis_), aboveRadius = radius;
  const Bounds& mine = renderer.mesh->bounds();
  const Bounds& theirs = above->mesh->bounds();
  if (mine.min != theirs.min || mine.max != theirs.max) {
    Vec3 center;
    BoundingSphere(above->mesh->bounds(), other, glm::abs(above->transform().lossyScale()), center,
                   aboveRadius);
    aboveDepth = glm::dot(center - eye_, viewAxis_);
  }
  if ((Mesh::AtScreenHeight(above->mesh, ScreenShare(aboveDepth, aboveRadius)) != above->mesh) !=
      coarse)
    return nullptr;
  return &sides;
}

void RenderFrame::MergeShadows() {
  // Blobs that fall on one spot (the plates of a stack, a runner holding them) darken it once,
  // as the deepest of them, instead of stacking into a black hole.
  if (shadows.size() < 2) return;
  constexpr float kCell = 0.25f;  // world units
  // Each blob's cell once, packed so that cells sort as (x, z) pairs; ties keep list order.
  shadowOrder_.clear();
  for (std::uint32_t i = 0; i < shadows.size(); ++i) {
    const ShadowBlob& b = shadows[i];
    const auto x = static_cast<std::int32_t>(std::floor(b.center.x / kCell));
    const auto z = static_cast<std::int32_t>(std::floor(b.center.z / kCell));
    // Flipping the sign bit makes signed cells order as unsigned ones.
    const std::uint64_t key = (std::uint64_t(std::uint32_t(x) ^ 0x80000000u) << 32) |
                              (std::uint32_t(z) ^ 0x80000000u);
    shadowOrder_.push_back({key, i});
  }
  shadowSort_.Sort(shadowOrder_, shadowSources_, sourceLimit_);
  mergedShadows_.clear();
  std::uint64_t lastCell = 0;
  for (const auto& [cell, index] : shadowOrder_) {
    const ShadowBlob& next = shadows[index];
    if (!mergedShadows_.empty() && cell == lastCell) {
      ShadowBlob& last = mergedShadows_.back();
      if (std::abs(last.radius - next.radius) < 0.5f * last.radius) {
        last.strength = std::max(last.strength, next.strength);
        last.radius = std::max(last.radius, next.radius);
        continue;
      }
    }
    mergedShadows_.push_back(next);
    lastCell = cell;
  }
  shadows.swap(mergedShadows_);
}

void RenderFrame::DropUnseenShadows() {
  // Each blob still costs its corners' shading where it cannot darken a pixel.
  constexpr float kLift = 0.01f;  // world units a blob floats above its plane
  std::erase_if(shadows, [&](const ShadowBlob& blob) {
    const Vec3 center = blob.center + Vec3(0, kLift, 0);
    return !InView(center, blob.radius) ||
           ScreenShare(glm::dot(center - eye_, viewAxis_), blob.radius) < smallestShare_;
  });
}

void RenderFrame::AddParticles(const ParticleSystem& system) {
  for (const ParticleSystem::Particle& p : system.particles()) {
    const float life = Clamp(p.age / p.lifetime, 0.0f, 1.0f);
    const float size = p.size * Lerp(1.0f, system.sizeOverLifetimeEnd, life);
    Color c = p.color;
    if (system.fadeOut) c.a *= 1 - life;
    if (size <= 0 || c.a <= 0) continue;
    particles.push_back({p.position, size, ToVec4(c)});
  }
}

void RenderFrame::AddTrail(const TrailRenderer& trail) {
  const auto& points = trail.points();
  if (points.empty()) return;
  // Points oldest first, then the head where the object is now.
  const Vec3 head = trail.transform().position();
  const std::size_t count = points.size() + 1;
  auto pointAt = [&](std::size_t i) { return i < points.size() ? points[i].position : head; };
  auto ageAt = [&](std::size_t i) { return i < points.size() ? trail.Age(points[i]) : 0.0f; };
  Vec3 prevLeft{}, prevRight{};
  Vec4 prevColor{};
  for (std::size_t i = 0; i < count; ++i) {
    const Vec3 p = pointAt(i);
    const Vec3 along = i + 1 < count ? pointAt(i + 1) - p : p - pointAt(i - 1);
    Vec3 side = glm::cross(along, cameraPosition - p);
    const float len = glm::length(side);
    side = len > 1e-6f ? side / len : Vec3(1, 0, 0);
    const float age = ageAt(i);
    const float halfWidth = Lerp(trail.startWidth, trail.endWidth, age) * 0.5f;
    const Vec4 color = ToVec4(Lerp(trail.startColor, trail.endColor, age));
    const Vec3 left = p - side * halfWidth, right = p + side * halfWidth;
    if (i > 0) {
      const ColorVertex a{prevLeft, {0, 0}, prevColor}, b{prevRight, {0, 0}, prevColor};
      const ColorVertex c{right, {0, 0}, color}, d{left, {0, 0}, color};
      trailVertices.insert(trailVertices.end(), {a, b, c, a, c, d});
    }
    prevLeft = left;
    prevRight = right;
    prevColor = color;
  }
}

void RenderFrame::AddSprite(const SpriteRenderer& sprite) {
  if (!atlas_ || sprite.sprite.empty() || sprite.color.a <= 0) return;
  const Sprite* picture = atlas_->Find(sprite.sprite);
  if (!picture) return;
  const Transform& t = sprite.transform();
  Mat4 model = t.localToWorld();
  if (sprite.billboard) {
    model = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(cameraRotation_);
    model = glm::scale(model, t.lossyScale());
  }
  const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 100;
  const Vec2 half = picture->size / ppu * 0.5f;
  AddQuad(spriteVertices, model, -half, half, picture->uv0, picture->uv1, ToVec4(sprite.color));
}

void RenderFrame::AddText(const TextMesh& text) {
  if (text.text.empty() || text.color.a <= 0) return;
  const Transform& t = text.transform();
  Mat4 model = t.localToWorld();
  if (text.billboard) {
    model = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(cameraRotation_);
    model = glm::scale(model, t.lossyScale());
  }
  texts.push_back({&text, model});
}

void RenderFrame::SortBatches() {
  offsets_.assign(keys_.size(), 0);
  batches.resize(keys_.size());
  std::vector<int>& counts = offsets_;
  for (const Pending& p : pending_) ++counts[p.batch];
  // Opaque batches nearest first and the ground last of them, so the depth test spares the
  // pixels behind them; then the blended ones farthest first, so they cover what lies behind.
  order_.clear();
  for (std::size_t i = 0; i < keys_.size(); ++i) order_.push_back(static_cast<int>(i));
  std::sort(order_.begin(), order_.end(), [&](int a, int b) {
    if (keys_[a].transparent != keys_[b].transparent) return !keys_[a].transparent;
    if (keys_[a].ground != keys_[b].ground) return !keys_[a].ground;
    const float da = keyDepths_[a] / counts[a], db = keyDepths_[b] / counts[b];
    return keys_[a].transparent ? da > db : da < db;
  });
  int first = 0;
  slotOf_.resize(keys_.size());
  for (std::size_t slot = 0; slot < order_.size(); ++slot) {
    const int k = order_[slot];
    batches[slot] = {keyMeshes_[k], keys_[k].transparent, keys_[k].ground, first, counts[k]};
    first += counts[k];
    slotOf_[k] = static_cast<int>(slot);
  }
  // Within a batch the same rule: the top plates of a stack seen from above go first and
  // hide the plates under them from the depth test.
  drawOrder_.clear();
  drawSources_.clear();
  for (std::uint32_t i = 0; i < pending_.size(); ++i) {
    const Pending& p = pending_[i];
    std::uint32_t bits;
    const float depth = std::max(0.0f, p.depth);
    std::memcpy(&bits, &depth, sizeof bits);  // non-negative floats order as their bits
    if (keys_[p.batch].transparent) bits = ~bits;
    drawOrder_.push_back({static_cast<std::uint64_t>(slotOf_[p.batch]) << 32 | bits, i});
    drawSources_.push_back(p.source);
  }
  drawSort_.Sort(drawOrder_, drawSources_, sourceLimit_);
  instances.resize(pending_.size());
  for (std::size_t i = 0; i < drawOrder_.size(); ++i) instances[i] = pending_[drawOrder_[i].second].data;
}

int RenderFrame::DrawCallEstimate() const {
  int calls = static_cast<int>(batches.size());
  if (drawSky) ++calls;
  if (!shadows.empty()) ++calls;
  if (!particles.empty()) ++calls;
  if (!trailVertices.empty()) ++calls;
  if (!spriteVertices.empty()) ++calls;
  if (!texts.empty()) ++calls;
  return calls;
}

}  // namespace sr
