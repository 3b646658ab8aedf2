#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/component.h"

namespace sr {

class World;

// A component the renderer gathers every frame. While switched on (enabled, its object
// active) it is on its world's list of its kind, so gathering a frame visits the drawables
// and not every object and component of the scene, however many plates it holds.
class Drawable : public Component {
 public:
  enum class Kind : std::uint8_t { Mesh, Particles, Trail, Sprite, Text, Light, Camera };
  static constexpr std::size_t kKinds = 7;

  Kind kind() const { return kind_; }
  // The switched-on drawables of a kind in `world`, in no particular order.
  static const std::vector<Drawable*>& Live(World& world, Kind kind);

 protected:
  explicit Drawable(Kind kind) : kind_(kind) {}
  void OnEnable() override;
  void OnDisable() override;

 private:
  Kind kind_;
  std::size_t slot_ = 0;  // place in its list while switched on
};

}  // namespace sr
