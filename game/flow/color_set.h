#pragma once

#include <memory>

#include "platform/core/math.h"
#include "platform/render/material.h"

namespace sr {

// A palette asset for the player, obstacles, pick-ups, the level end, the sky and the HUD.
struct ColorSet {
  Color playerColor;
  Color gradient1;
  Color gradient2;
  Color feverActiveColor;
  Color feverInactiveColor;
  std::shared_ptr<Material> PlayerMaterial;
  std::shared_ptr<Material> ObstacleMaterial;
  std::shared_ptr<Material> CollectibleMaterial;
  std::shared_ptr<Material> LevelEndMaterial;
  std::shared_ptr<Material> SkyboxMaterial;
  Color buttonBgColor;
  Color hudForegroundColor;
};

}  // namespace sr
