#pragma once

#include <memory>
#include <string>

#include "platform/core/handle.h"
#include "platform/render/drawable.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace sr {

// Draws a mesh with a material at its scene object's transform. Switch it off with
// SetEnabled(false) to hide it.
class MeshRenderer : public Drawable {
 public:
  MeshRenderer() : Drawable(Kind::Mesh) {}
  MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
      : Drawable(Kind::Mesh), mesh(std::move(mesh)), shared_(std::move(material)) {}

  std::shared_ptr<const Mesh> mesh;
  // Leaves a soft blob shadow on the shadow plane below it.
  bool castShadows = true;
  // False for a detail lying on a surface of its own, such as a band of windows on a tower:
  // once the distance fog covers it wholly, both are the fog's colour and it is left out.
  bool drawnInFullFog = true;
  // A wide surface that what stands on it mostly hides, such as a floor or a sea: drawn after
  // the other opaque meshes, so its hidden pixels cost only a depth test, and a few depth steps
  // back, so the pieces lying flush on it stay on top. A see-through one blends as any other.
  bool ground = false;

  // Another renderer stacked on this one, as a plate on the plate below it in a carried pile,
  // hides this one's top. While `by` stands straight on it, turned and sized the same way, up
  // its up axis by no more than `reach` of its own units and sideways by no more than `slack`
  // world units, is opaque, drawn at the same detail and seen from above, this renderer is
  // drawn as `mesh`, its sides only, or at the coarse detail as that mesh's stand-in.
  struct Cover {
    Ref<MeshRenderer> by;
    std::shared_ptr<const Mesh> mesh;
    float reach = 0;  // this renderer's own units along its up axis
    float slack = 0;  // world units
  };
  Cover cover;

  // The renderer's own material: copied from the shared one on first use, so writing to it
  // recolours this renderer only.
  Material& material();
  // The material as assigned; writing to it changes every renderer that shares it.
  const std::shared_ptr<Material>& sharedMaterial() const { return shared_; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // What is drawn: the own copy once made, else the shared material (may be null).
  const Material* drawnMaterial() const { return own_ ? own_.get() : shared_.get(); }
  bool hasOwnMaterial() const { return static_cast<bool>(own_); }

 private:
  std::shared_ptr<Material> shared_;
  std::shared_ptr<Material> own_;
};

// "Name (MeshRenderer)", the text form of a renderer in log lines.
std::string ToString(const MeshRenderer& renderer);

}  // namespace sr
