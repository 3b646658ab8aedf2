#pragma once

#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sr {

class Material;

// The colours of one zone of the world.
struct ZoneColor {
  Color fogColor;
  Color groundColor;
  Color buildingColor;
  Color skyboxTint;
};

// Paints the scene in its zone's colours once, on the first frame: the fog, the sky's tint and
// the shared building and ground materials, so everything that uses them changes.
class Zoner : public Component {
 public:
  // The zone in force is always the fourth entry; a scene authors its own colours there.
  static constexpr std::size_t kZoneInForce = 3;

  std::vector<ZoneColor> zoneColors;
  std::shared_ptr<Material> skyboxMaterial;    // needs a "_Tint" colour
  std::shared_ptr<Material> buildingMaterial;
  std::shared_ptr<Material> groundMaterial;

 protected:
  void OnFirstFrame() override;
};

}  // namespace sr
