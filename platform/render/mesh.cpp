/*
 * Generates meshes from code: a builder gathers vertices and indices, the shape functions fill it
 * from bands, discs, quads and grids, and larger props are joined from placed, tinted parts.
 * Triangles are wound counter-clockwise around their outward normal, and faceting relies on that
 * order to work out normals. Besides its own triangles a mesh can carry a list of placed shapes
 * that make up the same form, and a coarser mesh for small sizes on screen.
 */
#include "platform/render/mesh.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

namespace sr {

namespace {

constexpr float kPi = 3.14159265358979f;

Color Tinted(Color c, Color tint) {
  return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

// Add returns the index that Triangle expects. Bands and discs count from the current vertex
// total, so several can share one builder. Build moves both arrays out, so a builder serves for
// one mesh.
struct Builder {
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;

  std::uint32_t Add(Vec3 p, Vec3 n, Vec2 uv, Color c = {}) {
    vertices.push_back({p, n, uv, c});
    return static_cast<std::uint32_t>(vertices.size() - 1);
  }
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
  }
  // Wound by the right-hand rule around the normal.
  void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    const auto i0 = Add(a, n, {0, 0});
    const auto i1 = Add(b, n, {1, 0});
    const auto i2 = Add(c, n, {1, 1});
    const auto i3 = Add(d, n, {0, 1});
    Triangle(i0, i1, i2);
    Triangle(i0, i2, i3);
  }
  // A ring band between two heights with outward normals tilted by the slope.
  void Band(float r0, float y0, float r1, float y1, int segments, bool outward = true) {
    // The normal's rise is the radius lost per unit of height: a side going from radius 0.75 to
    // about 0 over 1.2 gives 0.625, a straight wall 0. The 1e-4 keeps a band of no height from
    // dividing by zero.
    const float slope = (r0 - r1) / std::max(1e-4f, std::abs(y1 - y0)) * (y1 > y0 ? 1.f : -1.f);
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // One column more than there are segments: the last lies where the first does but has u = 1,
    // so a texture does not run backwards across the seam.
    for (int i = 0; i <= segments; ++i) {
      const float a = 2 * kPi * i / segments;
      const Vec3 dir{std::cos(a), 0, std::sin(a)};
      Vec3 n = glm::normalize(Vec3(dir.x, slope, dir.z));
      if (!outward) n = -n;
      const float u = static_cast<float>(i) / segments;
      Add(dir * r0 + Vec3(0, y0, 0), n, {u, 0});
      Add(dir * r1 + Vec3(0, y1, 0), n, {u, 1});
    }
    for (int i = 0; i < segments; ++i) {
      // a and b are this column's pair and c and d the next one's. An inward band swaps two
      // corners of each triangle to match its flipped normal.
      const std::uint32_t a = base + 2 * i, b = a + 1, c = a + 2, d = a + 3;
      if (outward) {
        Triangle(a, b, d);
        Triangle(a, d, c);
      } else {
        Triangle(a, d, b);
        Triangle(a, c, d);
      }
    }
  }
  // A flat disc (or annulus when inner > 0) at height y facing up or down.
  void Disc(float inner, float outer, float y, int segments, bool up) {
    const Vec3 n{0, up ? 1.f : -1.f, 0};
    if (inner <= 0) {
      // Fanned from its first corner: two triangles fewer than from a centre, the same face.
      const auto first = static_cast<std::uint32_t>(vertices.size());
      for (int i = 0; i < segments; ++i) {
        const float a = 2 * kPi * i / segments;
        Add({std::cos(a) * outer, y, std::sin(a) * outer}, n,
            {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
      }
      for (int i = 1; i + 1 < segments; ++i) {
        // Angles run from +x toward +z, clockwise as seen from above, so an upward face takes the
        // corners in reverse. A fan over 10 corners gives 8 triangles.
        const std::uint32_t a = first + i, b = a + 1;
        if (up) Triangle(first, b, a);
        else Triangle(first, a, b);
      }
      return;
    }
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (int i = 0; i <= segments; ++i) {
      const float a = 2 * kPi * i / segments;
      const Vec3 dir{std::cos(a), 0, std::sin(a)};
      Add(dir * inner + Vec3(0, y, 0), n, {0.5f + dir.x * 0.5f * inner / outer, 0.5f + dir.z * 0.5f * inner / outer});
      Add(dir * outer + Vec3(0, y, 0), n, {0.5f + dir.x * 0.5f, 0.5f + dir.z * 0.5f});
    }
    for (int i = 0; i < segments; ++i) {
      const std::uint32_t a = base + 2 * i, b = a + 1, c = a + 2, d = a + 3;
      if (up) {
        Triangle(a, d, b);
        Triangle(a, c, d);
      } else {
        Triangle(a, b, d);
        Triangle(a, d, c);
      }
    }
  }
  std::shared_ptr<const Mesh> Build(std::string name) {
    return std::make_shared<const Mesh>(std::move(name), std::move(vertices), std::move(indices));
  }
};

// Flat-shaded copy: every triangle gets its own vertices and face normal (low-poly look).
std::shared_ptr<const Mesh> Faceted(const Mesh& mesh, std::string name) {
  Builder b;
  const auto& v = mesh.vertices();
  const auto& idx = mesh.indices();
  for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
    const Vertex& a = v[idx[i]];
    const Vertex& c = v[idx[i + 1]];
    const Vertex& d = v[idx[i + 2]];
    Vec3 n = glm::cross(c.position - a.position, d.position - a.position);
    const float len = glm::length(n);
    // A triangle with next to no area has no usable direction, and dividing by a zero length would
    // give NaN, so it gets an upward normal.
    n = len > 1e-8f ? n / len : Vec3(0, 1, 0);
    const auto i0 = b.Add(a.position, n, a.uv, a.color);
    const auto i1 = b.Add(c.position, n, c.uv, c.color);
    const auto i2 = b.Add(d.position, n, d.uv, d.color);
    b.Triangle(i0, i1, i2);
  }
  return b.Build(std::move(name));
}

Mesh::PlacedShape Placed(std::shared_ptr<const Mesh> shape, const Mat4& placement, Color tint) {
  const Bounds& b = shape->bounds();
  // The sphere around the bounds grows by the placement's longest axis, which errs on the large
  // side here: a unit cube stretched to (2, 1, 1) gets 0.87 x 2 = 1.73, where half its diagonal is
  // 1.22.
  const float stretch = std::max({glm::length(Vec3(placement[0])), glm::length(Vec3(placement[1])),
                                  glm::length(Vec3(placement[2]))});
  const Vec3 center = Vec3(placement * Vec4(b.center(), 1));
  const float radius = glm::length(b.size() * 0.5f) * stretch;
  return {std::move(shape), placement, tint, center, radius};
}

Mat4 Place(Vec3 position, Vec3 scale = {1, 1, 1}, Vec3 euler = {0, 0, 0}) {
  // A point is scaled first, then turned, then moved, so the scale follows the shape's own axes
  // and leaves the position alone.
  Mat4 m = glm::translate(Mat4(1.0f), position);
  m = m * glm::mat4_cast(FromEuler(euler));
  return glm::scale(m, scale);
}

}  // namespace

Mesh::Mesh(std::string name, std::vector<Vertex> vertices, std::vector<std::uint32_t> indices)
    : name_(std::move(name)), vertices_(std::move(vertices)), indices_(std::move(indices)) {
  // An empty mesh keeps the default bounds. Starting at the first vertex, not at zero, keeps the
  // origin out of a box that lies away from it.
  if (vertices_.empty()) return;
  bounds_.min = bounds_.max = vertices_.front().position;
  for (const Vertex& v : vertices_) {
    bounds_.min = glm::min(bounds_.min, v.position);
    bounds_.max = glm::max(bounds_.max, v.position);
  }
}

std::shared_ptr<const Mesh> Mesh::WithLod(const Mesh& mesh, std::shared_ptr<const Mesh> coarse,
                                          float screenHeight) {
  // The source is copied, so it may be a temporary. Its placed shapes come along, but not a
  // coarser mesh of its own: `coarse` takes that place and may bring further levels behind it.
  auto result = std::make_shared<Mesh>(mesh.name_, mesh.vertices_, mesh.indices_);
  result->shapes_ = mesh.shapes_;
  result->lod_ = std::move(coarse);
  result->lodScreenHeight_ = screenHeight;
  return result;
}

const std::shared_ptr<const Mesh>& Mesh::AtScreenHeight(const std::shared_ptr<const Mesh>& mesh,
                                                         float screenHeight) {
  // Walks down the chain while the size is under each level's limit. With limits 0.05 and 0.015, a
  // height of 0.03 stops at the middle mesh and 0.01 reaches the last. The result is a reference
  // into the chain, so the mesh passed in must outlive it.
  const std::shared_ptr<const Mesh>* drawn = &mesh;
  while ((*drawn)->lod_ && screenHeight < (*drawn)->lodScreenHeight_) drawn = &(*drawn)->lod_;
  return *drawn;
}

namespace {

Builder BoxFaces(Vec3 size) {
  Builder b;
  // Corners 0 to 3 go round the -z face and 4 to 7 the +z face in the same order. Each quad adds
  // its own four, 24 in all, because the faces meeting at a corner need different normals.
  const Vec3 h = size * 0.5f;
  const Vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                     {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
  b.Quad(p[1], p[0], p[3], p[2], {0, 0, -1});
  b.Quad(p[4], p[5], p[6], p[7], {0, 0, 1});
  b.Quad(p[0], p[4], p[7], p[3], {-1, 0, 0});
  b.Quad(p[5], p[1], p[2], p[6], {1, 0, 0});
  b.Quad(p[3], p[7], p[6], p[2], {0, 1, 0});
  b.Quad(p[0], p[1], p[5], p[4], {0, -1, 0});
  return b;
}

// The one unit cube every box is drawn as.
const std::shared_ptr<const Mesh>& UnitCube() {
  static const std::shared_ptr<const Mesh> cube = BoxFaces({1, 1, 1}).Build("Cube");
  return cube;
}

}  // namespace

std::shared_ptr<const Mesh> Mesh::Box(Vec3 size) {
  if (size == Vec3(1, 1, 1)) return UnitCube();
  Builder b = BoxFaces(size);
  auto box = std::make_shared<Mesh>("Cube", std::move(b.vertices), std::move(b.indices));
  // The box owns vertices at its full size and also lists itself as the shared cube, scaled, so
  // boxes of different sizes name the same shape and differ only in placement.
  box->shapes_.push_back(Placed(UnitCube(), glm::scale(Mat4(1.0f), size), Color{}));
  return box;
}

std::shared_ptr<const Mesh> Mesh::Cylinder(float radius, float height, int segments, float rimHeight) {
  segments = std::max(3, segments);
  Builder b;
  // The body is centred on y = 0 and the rim comes on top. Radius 0.5, height 0.06 and rim 0.05
  // give a body from -0.03 to 0.03, a rim top at 0.08 between radius 0.42 and 0.5, and a well
  // floor at 0.03 out to radius 0.35.
  const float y0 = -height * 0.5f, y1 = height * 0.5f;
  b.Disc(0, radius, y0, segments, false);
  if (rimHeight > 0) {
    // A plate: the rim stands up around a sunken well. Few faces, as thousands are drawn.
    const float well = radius * 0.7f, rim = radius * 0.84f, top = y1 + rimHeight;
    b.Band(radius, y0, radius, top, segments);
    b.Disc(rim, radius, top, segments, true);
    b.Band(well, y1, rim, top, segments, false);
    b.Disc(0, well, y1, segments, true);
  } else {
    b.Band(radius, y0, radius, y1, segments);
    b.Disc(0, radius, y1, segments, true);
  }
  return b.Build(rimHeight > 0 ? "Plate" : "Cylinder");
}

std::shared_ptr<const Mesh> Mesh::Sphere(float radius, int segments, int rings) {
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  Builder b;
  for (int r = 0; r <= rings; ++r) {
    const float phi = kPi * r / rings;
    for (int s = 0; s <= segments; ++s) {
      const float theta = 2 * kPi * s / segments;
      const Vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
      b.Add(n * radius, n, {static_cast<float>(s) / segments, 1 - static_cast<float>(r) / rings});
    }
  }
  // At the poles a ring shrinks to a point: one triangle per segment there, none of no area.
  const int row = segments + 1;
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      // a lies on the upper ring and c straight below it. With 6 segments and 4 rings this makes 6
      // x 2 x 3 = 36 triangles.
      const std::uint32_t a = r * row + s, c = a + row;
      if (r > 0) b.Triangle(a, a + 1, c + 1);
      if (r + 1 < rings) b.Triangle(a, c + 1, c);
    }
  return b.Build("Sphere");
}

std::shared_ptr<const Mesh> Mesh::Capsule(float radius, float height, int segments) {
  segments = std::max(3, segments);
  const int half = std::max(2, segments / 4);
  // Height includes the caps: radius 0.5 and height 2 leave 0.5 of wall on either side of the
  // middle. A height under twice the radius gives 0, and the shape is a plain sphere.
  const float straight = std::max(0.0f, height * 0.5f - radius);
  Builder b;
  // Rings from the top pole down; the upper hemisphere is lifted, the lower one dropped.
  std::vector<std::pair<float, float>> rings;  // (phi, y offset)
  for (int r = 0; r <= half; ++r) rings.push_back({kPi * 0.5f * r / half, straight});
  // The equator comes twice, once lifted and once dropped; the faces between those two rings are
  // the straight wall.
  for (int r = 0; r <= half; ++r) rings.push_back({kPi * 0.5f + kPi * 0.5f * r / half, -straight});
  for (std::size_t r = 0; r < rings.size(); ++r) {
    const auto [phi, dy] = rings[r];
    for (int s = 0; s <= segments; ++s) {
      const float theta = 2 * kPi * s / segments;
      const Vec3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
      b.Add(n * radius + Vec3(0, dy, 0), n,
            {static_cast<float>(s) / segments, 1 - static_cast<float>(r) / (rings.size() - 1)});
    }
  }
  const int row = segments + 1;
  for (std::size_t r = 0; r + 1 < rings.size(); ++r)
    for (int s = 0; s < segments; ++s) {
      const std::uint32_t a = static_cast<std::uint32_t>(r * row + s), c = a + row;
      b.Triangle(a, a + 1, c + 1);
      b.Triangle(a, c + 1, c);
    }
  return b.Build("Capsule");
}

std::shared_ptr<const Mesh> Mesh::Plane(Vec2 size, int cells) {
  cells = std::max(1, cells);
  Builder b;
  const Vec2 h = size * 0.5f;
  const Vec3 up{0, 1, 0};
  for (int z = 0; z <= cells; ++z)
    for (int x = 0; x <= cells; ++x) {
      const Vec2 uv{static_cast<float>(x) / cells, static_cast<float>(z) / cells};
      b.Add({-h.x + size.x * uv.x, 0, -h.y + size.y * uv.y}, up, uv);
    }
  const std::uint32_t row = cells + 1;
  for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(cells); ++z)
    for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(cells); ++x) {
      const std::uint32_t a = z * row + x, c = a + row;
      b.Triangle(a, c, c + 1);
      b.Triangle(a, c + 1, a + 1);
    }
  return b.Build("Plane");
}

std::shared_ptr<const Mesh> Mesh::Cone(float radius, float height, int segments) {
  segments = std::max(3, segments);
  Builder b;
  // The base lies at y = 0, not centred as a cylinder is. The tip is a tiny ring instead of a
  // point, so the slivers there keep an area and faceting finds their slanted normal.
  b.Band(radius, 0, 0.0001f, height, segments);
  b.Disc(0, radius, 0, segments, false);
  return b.Build("Cone");
}

std::shared_ptr<const Mesh> Mesh::Torus(float radius, float tube, int segments, int sides) {
  segments = std::max(3, segments);
  sides = std::max(3, sides);
  Builder b;
  for (int i = 0; i <= segments; ++i) {
    const float a = 2 * kPi * i / segments;
    const Vec3 dir{std::cos(a), 0, std::sin(a)};
    for (int j = 0; j <= sides; ++j) {
      const float t = 2 * kPi * j / sides;
      // t starts at the tube's outermost point and goes up, so the torus lies flat and reaches
      // radius + tube from its centre.
      const Vec3 n = dir * std::cos(t) + Vec3(0, std::sin(t), 0);
      b.Add(dir * radius + n * tube, n, {static_cast<float>(i) / segments, static_cast<float>(j) / sides});
    }
  }
  const int row = sides + 1;
  for (int i = 0; i < segments; ++i)
    for (int j = 0; j < sides; ++j) {
      const std::uint32_t a = i * row + j, c = a + row;
      b.Triangle(a, a + 1, c + 1);
      b.Triangle(a, c + 1, c);
    }
  return b.Build("Torus");
}

std::shared_ptr<const Mesh> Mesh::Quad(Vec2 size) {
  Builder b;
  const Vec2 h = size * 0.5f;
  const Vec3 n{0, 0, -1};
  // u runs to the right of a viewer looking along +z.
  b.Add({-h.x, -h.y, 0}, n, {0, 0});
  b.Add({h.x, -h.y, 0}, n, {1, 0});
  b.Add({h.x, h.y, 0}, n, {1, 1});
  b.Add({-h.x, h.y, 0}, n, {0, 1});
  b.Triangle(0, 2, 1);
  b.Triangle(0, 3, 2);
  return b.Build("Quad");
}

std::shared_ptr<const Mesh> Mesh::Combine(std::string name, const std::vector<Part>& parts) {
  // A single untinted part drawn as one shape stays that shape, placed where the part goes.
  if (parts.size() == 1 && parts[0].mesh && parts[0].mesh->shapes_.size() == 1 &&
      parts[0].tint == Color{})
    return Compose(std::move(name), parts);
  // Several parts, or a single tinted one, are baked into one vertex list with no placed shapes,
  // so a later Compose treats the result as one shape.
  return Join(std::move(name), parts);
}

std::shared_ptr<const Mesh> Mesh::Compose(std::string name, const std::vector<Part>& parts) {
  auto mesh = Join(std::move(name), parts);
  for (const Part& part : parts) {
    if (!part.mesh) continue;
    // A part without shapes counts as one shape itself. Otherwise its shapes are passed on, with
    // the part's placement applied after their own: a (2, 1, 1) box placed at x = 3 becomes the
    // unit cube, scaled and then moved.
    if (part.mesh->shapes_.empty()) {
      mesh->shapes_.push_back(Placed(part.mesh, part.placement, part.tint));
      continue;
    }
    for (const PlacedShape& inner : part.mesh->shapes_)
      mesh->shapes_.push_back(
          Placed(inner.shape, part.placement * inner.placement, Tinted(inner.tint, part.tint)));
  }
  return mesh;
}

std::shared_ptr<Mesh> Mesh::Join(std::string name, const std::vector<Part>& parts) {
  Builder b;
  for (const Part& part : parts) {
    if (!part.mesh) continue;
    // Each part's indices count from its own first vertex, so they shift by what is already there:
    // after a 24-vertex box, the next part's index 0 becomes 24.
    const auto base = static_cast<std::uint32_t>(b.vertices.size());
    // The inverse transpose keeps normals at right angles to their faces under uneven scale: scale
    // (2, 1, 1) turns (1, 1, 0) into (0.5, 1, 0). No axis may be scaled to 0, as the inverse would
    // not exist.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(part.placement)));
    for (const Vertex& v : part.mesh->vertices()) {
      const Vec3 p = Vec3(part.placement * Vec4(v.position, 1));
      const Vec3 n = glm::normalize(normalMatrix * v.normal);
      b.Add(p, n, v.uv, Tinted(v.color, part.tint));
    }
    for (std::uint32_t i : part.mesh->indices()) b.indices.push_back(base + i);
  }
  return std::make_shared<Mesh>(std::move(name), std::move(b.vertices), std::move(b.indices));
}

std::shared_ptr<const Mesh> Mesh::Tree() {
  const Color bark{0.45f, 0.30f, 0.18f, 1}, leaves{0.30f, 0.62f, 0.28f, 1};
  // Cylinders are centred and cones stand on their base, so the trunk is lifted by half its height
  // to start at 0. The lowest tier begins at 0.8 and covers the trunk's top at 1. The turns keep
  // the tiers' corners from lining up.
  const auto tiers = Combine("Tree", {
      {Cylinder(0.12f, 1.0f, 6), Place({0, 0.5f, 0}), bark},
      {Cone(0.75f, 1.2f, 7), Place({0, 0.8f, 0}), leaves},
      {Cone(0.58f, 1.0f, 7), Place({0, 1.35f, 0}, {1, 1, 1}, {0, 25, 0}), leaves},
      {Cone(0.4f, 0.8f, 7), Place({0, 1.85f, 0}, {1, 1, 1}, {0, 50, 0}), leaves},
  });
  return Faceted(*tiers, "Tree");
}

std::shared_ptr<const Mesh> Mesh::Crate() {
  const Color wood{0.72f, 0.52f, 0.30f, 1}, dark{0.52f, 0.36f, 0.20f, 1};
  // The body spans 0.9 and the dark slats 1, so the slats stand out by 0.05 instead of sharing its
  // planes.
  return Combine("Crate", {
      {Box({0.9f, 0.9f, 0.9f}), Place({0, 0.5f, 0}), wood},
      {Box({1.0f, 0.12f, 1.0f}), Place({0, 0.06f, 0}), dark},
      {Box({1.0f, 0.12f, 1.0f}), Place({0, 0.94f, 0}), dark},
      {Box({0.1f, 0.8f, 1.0f}), Place({0.45f, 0.5f, 0}), dark},
      {Box({0.1f, 0.8f, 1.0f}), Place({-0.45f, 0.5f, 0}), dark},
  });
}

std::shared_ptr<const Mesh> Mesh::Barrel() {
  const Color wood{0.62f, 0.38f, 0.20f, 1}, hoop{0.35f, 0.35f, 0.38f, 1};
  return Combine("Barrel", {
      {Cylinder(0.4f, 1.1f, 12), Place({0, 0.55f, 0}), wood},
      {Cylinder(0.42f, 0.08f, 12), Place({0, 0.2f, 0}), hoop},
      {Cylinder(0.42f, 0.08f, 12), Place({0, 0.9f, 0}), hoop},
  });
}

std::shared_ptr<const Mesh> Mesh::Rock() {
  const auto base = Sphere(0.5f, 7, 5);
  std::vector<Vertex> vertices = base->vertices();
  // A fixed lumpy squash keeps every rock the same and deterministic.
  for (Vertex& v : vertices) {
    // The bump depends on the old position alone, so the doubled vertices along the sphere's seam
    // move together and no crack opens. Cutting y off at -0.2 flattens the underside, which lies
    // at -0.2 x 0.75 + 0.2 = 0.05 before the bump.
    const Vec3 p = v.position;
    const float bump = 1 + 0.18f * std::sin(p.x * 9 + p.z * 5) * std::cos(p.y * 7);
    v.position = Vec3(p.x * 1.2f, std::max(p.y, -0.2f) * 0.75f + 0.2f, p.z) * bump;
    v.color = {0.55f, 0.55f, 0.58f, 1};
  }
  const Mesh lumpy("Rock", std::move(vertices), base->indices());
  return Faceted(lumpy, "Rock");
}

std::shared_ptr<const Mesh> Mesh::Lamp() {
  const Color pole{0.22f, 0.22f, 0.25f, 1}, glow{1.0f, 0.92f, 0.6f, 1};
  return Combine("Lamp", {
      {Cylinder(0.08f, 3.0f, 8), Place({0, 1.5f, 0}), pole},
      {Cylinder(0.2f, 0.15f, 8), Place({0, 0.07f, 0}), pole},
      {Sphere(0.25f, 10, 6), Place({0, 3.15f, 0}), glow},
  });
}

std::shared_ptr<const Mesh> Mesh::Diamond() {
  Builder b;
  const int sides = 8;
  const float r = 0.5f;
  for (int i = 0; i < sides; ++i) {
    const float a0 = 2 * kPi * i / sides, a1 = 2 * kPi * (i + 1) / sides;
    const Vec3 p0{std::cos(a0) * r, 0.25f, std::sin(a0) * r}, p1{std::cos(a1) * r, 0.25f, std::sin(a1) * r};
    const Vec3 top{0, 0.55f, 0}, bottom{0, -0.55f, 0};
    // Normals stay blank because faceting works them out from the winding, so the corner order
    // decides which way a face looks. The 8 sides make 16 triangles.
    const auto t0 = b.Add(p0, {}, {}), t1 = b.Add(p1, {}, {}), t2 = b.Add(top, {}, {});
    b.Triangle(t0, t2, t1);
    const auto u0 = b.Add(p0, {}, {}), u1 = b.Add(p1, {}, {}), u2 = b.Add(bottom, {}, {});
    b.Triangle(u0, u1, u2);
  }
  const Mesh raw("Diamond", std::move(b.vertices), std::move(b.indices));
  return Faceted(raw, "Diamond");
}

namespace {

// Heads and lamp globes are mostly a few pixels across: each ball is as coarse as its size on
// screen allows, its outline staying within about a pixel of the round one's.
std::shared_ptr<const Mesh> Spheres() {
  // Linked from the coarsest up: 36 triangles, then 100, then the default sphere. The limits must
  // fall toward the coarse end, or a level would be passed over.
  const auto tiny = Mesh::Sphere(0.5f, 6, 4);
  const auto middle = Mesh::WithLod(*Mesh::Sphere(0.5f, 10, 6), tiny, 0.015f);
  return Mesh::WithLod(*Mesh::Sphere(), middle, 0.05f);
}

}  // namespace

// Names match exactly, case included, and an unknown one gives null. The first call builds the
// whole table; its keys can be views because they point at string literals.
std::shared_ptr<const Mesh> BuiltinMesh(std::string_view name) {
  // Built once: shared meshes are what lets every plate batch into the same draw call.
  static const std::unordered_map<std::string_view, std::shared_ptr<const Mesh>> meshes = {
      {"Cube", UnitCube()},
      {"Plate", Mesh::WithLod(*Mesh::Cylinder(0.5f, 0.06f, 10, 0.05f),
                              Mesh::Cylinder(0.5f, 0.11f, 8), 0.08f)},
      {"Cylinder", Mesh::Cylinder()},
      {"Sphere", Spheres()},
      {"Capsule", Mesh::Capsule()},
      {"Plane", Mesh::Plane()},
      {"Cone", Mesh::Cone()},
      {"Torus", Mesh::Torus()},
      {"Quad", Mesh::Quad()},
      {"Tree", Mesh::Tree()},
      {"Crate", Mesh::Crate()},
      {"Barrel", Mesh::Barrel()},
      {"Rock", Mesh::Rock()},
      {"Lamp", Mesh::Lamp()},
      {"Diamond", Mesh::Diamond()},
  };
  const auto it = meshes.find(name);
  return it == meshes.end() ? nullptr : it->second;
}

}  // namespace sr
