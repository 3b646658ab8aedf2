#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace sr {

class MeshRenderer;

// The track's measures, in world units. The runner's lane is ±2.9; gates stand at ±4.13.
inline constexpr float kTrackHalfWidth = 7.0f;   // from the centre line to the edge
inline constexpr float kGiftInnerEdge = 2.3f;    // a gate that gives plates starts this far out
inline constexpr float kTakerReach = 1.2f;       // one that takes them reaches this far past the middle
inline constexpr float kGateSideOffset = 4.13f;  // where the generator puts a gate
inline constexpr float kTrackStart = -15.0f;     // where the floor and the border begin

// Bright, flat colours that read on a small screen.
namespace palette {
inline constexpr Color kFloor{0.93f, 0.94f, 0.98f, 1};
inline constexpr Color kFloorStripe{0.80f, 0.84f, 0.95f, 1};
inline constexpr Color kGrass{0.42f, 0.80f, 0.36f, 1};
inline constexpr Color kBorder{1.00f, 0.45f, 0.60f, 1};
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kGold{1.00f, 0.80f, 0.18f, 1};
inline constexpr Color kPositive{0.15f, 0.55f, 1.00f, 0.45f};
inline constexpr Color kNegative{1.00f, 0.22f, 0.25f, 0.45f};
inline constexpr Color kCollectArea{1, 1, 1, 0.55f};
inline constexpr Color kDiamond{0.25f, 0.90f, 1.00f, 1};
inline constexpr Color kWood{0.72f, 0.46f, 0.26f, 1};
inline constexpr Color kCloth{0.95f, 0.30f, 0.35f, 1};
inline constexpr Color kBarArea{1.00f, 0.84f, 0.25f, 1};
inline constexpr Color kObstacle{0.98f, 0.26f, 0.20f, 1};
inline constexpr Color kJumpRamp{1.00f, 0.55f, 0.10f, 1};
inline constexpr Color kBlade{0.80f, 0.84f, 0.90f, 1};
inline constexpr Color kRamp{0.60f, 0.40f, 0.95f, 1};
inline constexpr Color kWater{0.10f, 0.35f, 0.75f, 1};
inline constexpr Color kPitWall{0.30f, 0.32f, 0.40f, 1};
inline constexpr Color kDeepWater{0.04f, 0.20f, 0.52f, 1};
inline constexpr Color kSkin{1.00f, 0.80f, 0.62f, 1};
inline constexpr Color kDark{0.18f, 0.18f, 0.22f, 1};
}  // namespace palette

// A placement matrix: scale, then rotation (Euler degrees), then translation.
Mat4 Place(Vec3 position, Vec3 scale = {1, 1, 1}, Vec3 euler = {0, 0, 0});

// A cylinder of a composed prop, upright and centred at `center`: every prop's cylinders are
// the one shared cylinder, sized by the part's placement, so they batch together.
Mesh::Part CylinderPart(float radius, float height, Vec3 center, Color color);

// A box whose faces lie at the given bounds, for parts that stretch from one end.
std::shared_ptr<const Mesh> BoxBetween(Vec3 min, Vec3 max);
// A wedge rising along +z from height 0 at z = 0 to `height` at z = `length`, `width` wide.
std::shared_ptr<const Mesh> Wedge(float width, float length, float height);
// Low-poly figures standing on y = 0, about 1.7 tall: a chef, a waiter and a guest.
std::vector<std::shared_ptr<const Mesh>> PeopleMeshes();

// A lit material in `color`; the vertex colours of combined meshes tint it.
std::shared_ptr<Material> Paint(Color color, float shininess = 0.5f);

// A new child of `parent` at a local position.
GameObject& Child(GameObject& parent, std::string name, Vec3 localPosition = {0, 0, 0});
MeshRenderer& AddMesh(GameObject& object, std::shared_ptr<const Mesh> mesh,
                      std::shared_ptr<Material> material, bool castShadows = true);

}  // namespace sr
