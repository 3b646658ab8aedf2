/*
 * A renderer draws the shared material until material() is first called, then its own clone of it.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/core/game_object.h"

namespace sr {

Material& MeshRenderer::material() {
  if (!own_) own_ = shared_ ? shared_->Clone() : Material::Create();
  return *own_;
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  shared_ = std::move(material);
  // Drops the private copy, along with any changes made to it.
  own_.reset();
}

std::string ToString(const MeshRenderer& renderer) {
  return renderer.gameObject().name() + " (MeshRenderer)";
}

}  // namespace sr
