#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace sr {

struct Vertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
  // Multiplied with the material colour, so one low-poly prop can carry several colours.
  Color color;
};

// Axis-aligned box in the mesh's own space.
struct Bounds {
  Vec3 min{0, 0, 0};
  Vec3 max{0, 0, 0};
  Vec3 center() const { return (min + max) * 0.5f; }
  Vec3 size() const { return max - min; }
};

// Triangle mesh built in code. Immutable once built, so renderers share it freely and the
// GPU copy never has to be refreshed.
class Mesh {
 public:
  Mesh(std::string name, std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);

  const std::string& name() const { return name_; }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const Bounds& bounds() const { return bounds_; }

  // A coarser stand-in drawn once the mesh's bounds cover less than `screenHeight` of the
  // screen's height (0 ... 1): a far plate needs no rim. The stand-in may have a coarser one of
  // its own, for smaller still. Null when the mesh has none.
  const std::shared_ptr<const Mesh>& lod() const { return lod_; }
  float lodScreenHeight() const { return lodScreenHeight_; }
  // What to draw for `mesh` when its bounds cover `screenHeight` of the screen's height: the
  // mesh itself, or the coarsest of its stand-ins still fine enough for that size.
  static const std::shared_ptr<const Mesh>& AtScreenHeight(const std::shared_ptr<const Mesh>& mesh,
                                                           float screenHeight);
  // A shared mesh placed and tinted (its colour multiplies the material's) within another.
  struct PlacedShape {
    std::shared_ptr<const Mesh> shape;
    Mat4 placement{1.0f};
    Color tint;
    // The sphere around the shape's bounds as placed, in this mesh's space: how large the part
    // shows on screen.
    Vec3 center{0, 0, 0};
    float radius = 0;
  };
  // The shared meshes this mesh draws as, each through its placement: boxes of every size draw
  // as the one unit cube, and a composed prop as its parts, so that they batch with every other
  // user of those meshes. Empty when the mesh draws as itself.
  const std::vector<PlacedShape>& shapes() const { return shapes_; }

  // This mesh with a coarser stand-in (which may carry its own).
  static std::shared_ptr<const Mesh> WithLod(const Mesh& mesh, std::shared_ptr<const Mesh> coarse,
                                             float screenHeight);

  // Shapes centred on the origin unless said otherwise. Sizes in world units.
  static std::shared_ptr<const Mesh> Box(Vec3 size = {1, 1, 1});
  // Upright along y; `segments` around. With `rimHeight` > 0 a raised rim is added to the top
  // face, which turns a flat cylinder into a plate.
  static std::shared_ptr<const Mesh> Cylinder(float radius = 0.5f, float height = 1, int segments = 24,
                                              float rimHeight = 0);
  static std::shared_ptr<const Mesh> Sphere(float radius = 0.5f, int segments = 16, int rings = 10);
  // Upright along y, total height including both caps.
  static std::shared_ptr<const Mesh> Capsule(float radius = 0.5f, float height = 2, int segments = 16);
  // Flat in x/z facing up, in `cells` x `cells` squares: fog and light are worked out at the
  // corners, so a big floor needs its cells.
  static std::shared_ptr<const Mesh> Plane(Vec2 size = {10, 10}, int cells = 10);
  // Base at y = 0, tip at y = height.
  static std::shared_ptr<const Mesh> Cone(float radius = 0.5f, float height = 1, int segments = 16);
  // Lying in x/z.
  static std::shared_ptr<const Mesh> Torus(float radius = 0.5f, float tube = 0.15f, int segments = 24,
                                           int sides = 10);
  // A quad in x/y facing -z (towards a camera looking along +z), for sprites and text.
  static std::shared_ptr<const Mesh> Quad(Vec2 size = {1, 1});

  // Low-poly props with their own vertex colours, standing on y = 0.
  static std::shared_ptr<const Mesh> Tree();
  static std::shared_ptr<const Mesh> Crate();
  static std::shared_ptr<const Mesh> Barrel();
  static std::shared_ptr<const Mesh> Rock();
  static std::shared_ptr<const Mesh> Lamp();
  static std::shared_ptr<const Mesh> Diamond();

  // Joins meshes, each placed by its matrix and tinted by its colour, into one. A single
  // untinted part that is a placed unit shape stays one, placed where the part goes.
  struct Part {
    std::shared_ptr<const Mesh> mesh;
    Mat4 placement{1.0f};
    Color tint;
  };
  static std::shared_ptr<const Mesh> Combine(std::string name, const std::vector<Part>& parts);
  // The parts joined as Combine does, for bounds and colliders, but drawn as the parts' own
  // meshes (or the shapes those are drawn as), placed and tinted where the parts go: a prop made
  // of shared meshes costs no draw call of its own. The whole still culls and casts its shadow
  // as one.
  static std::shared_ptr<const Mesh> Compose(std::string name, const std::vector<Part>& parts);

 private:
  // The parts' vertices, placed and tinted, in one mesh.
  static std::shared_ptr<Mesh> Join(std::string name, const std::vector<Part>& parts);

  std::string name_;
  std::vector<Vertex> vertices_;
  std::vector<std::uint32_t> indices_;
  Bounds bounds_;
  std::shared_ptr<const Mesh> lod_;
  float lodScreenHeight_ = 0;
  std::vector<PlacedShape> shapes_;
};

// The built-in meshes by name, built once and shared by every renderer that asks, so their
// instances batch together: "Cube", "Plate", "Cylinder", "Sphere", "Capsule", "Plane",
// "Cone", "Torus", "Quad", "Tree", "Crate", "Barrel", "Rock", "Lamp", "Diamond".
// Null for an unknown name.
std::shared_ptr<const Mesh> BuiltinMesh(std::string_view name);

}  // namespace sr
