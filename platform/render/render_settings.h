#pragma once

#include <memory>
#include <optional>

#include "platform/core/math.h"
#include "platform/render/material.h"

namespace sr {

enum class FogMode { Linear, Exponential, ExponentialSquared };

// The scene-wide look: fog, sky, ambient light and blob shadows. The renderer owns one and
// provides it as a world service: world.Service<RenderSettings>().
struct RenderSettings {
  bool fog = true;
  Color fogColor{0.74f, 0.84f, 0.95f, 1};
  FogMode fogMode = FogMode::Linear;
  float fogDensity = 0.01f;      // per world unit, exponential modes
  float fogStartDistance = 30;   // world units from the camera, linear mode
  float fogEndDistance = 160;    // world units from the camera, linear mode

  // The sky material (ShaderKind::Sky); its "_Tint" recolours the whole gradient. Null: the
  // camera clears to its background colour.
  std::shared_ptr<Material> skybox = Material::Create(ShaderKind::Sky);

  Color ambientLight{0.42f, 0.45f, 0.52f, 1};

  // Blob shadows lie on this horizontal plane and fade out with the caster's height above it.
  float shadowPlaneHeight = 0;    // world y
  float shadowFadeHeight = 8;     // world units above the plane where a blob has faded away
  float shadowStrength = 0.45f;   // darkening at the blob's centre, 0 ... 1

  // An opaque horizontal floor under the whole scene, such as a sea the scenery sinks into.
  // While the camera is above it, nothing beneath it can show: the frame leaves out what lies
  // wholly below it, cuts upright boxes off at it, and draws the sky only where the floor ends
  // (at the far clip plane) if it reaches that far all round.
  struct Floor {
    float height = 0;      // world y of its top
    Vec2 min{0, 0};        // world x and z of one corner
    Vec2 max{0, 0};        // ... and of the opposite one
  };
  std::optional<Floor> opaqueFloor;
};

}  // namespace sr
