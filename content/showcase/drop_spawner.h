#pragma once

#include <memory>

#include "platform/core/world.h"

namespace sr {

class Material;

// Drops a ball every `interval` seconds from `height` over its object, to fall, land and roll;
// each ball is removed after `lifetime` seconds.
class DropSpawner : public Component {
 public:
  float interval = 0.7f;  // seconds
  float height = 6;       // world units
  float spread = 1.2f;    // world units either side
  float lifetime = 5;     // seconds
  std::shared_ptr<Material> material;

 protected:
  void OnFirstFrame() override;

 private:
  Sequence Drop();
};

}  // namespace sr
