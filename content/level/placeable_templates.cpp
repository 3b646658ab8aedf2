#include <cmath>
#include <utility>

#include "content/level/blade_sweep.h"
#include "content/level/launch_on_contact.h"
#include "content/level/track_look.h"
#include "content/level/track_templates.h"
#include "game/level/ground.h"
#include "game/level/jump_ramp.h"
#include "game/level/obstacle.h"
#include "game/level/ramp.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"

namespace sr {
namespace {

constexpr float kRampRise = 1.0f;    // height of a ramp's straight run
constexpr float kRampLength = 4.0f;  // length of the slope up to it
// Thrown up and on over a 10-long gap: about 15 units of flight at 14 units per second.
const Vec3 kJumpDirection{0, 1, 0.5f};
constexpr float kJumpForce = 40;       // world units per second
// The hop off the end of a ramp's raised run.
const Vec3 kHopDirection{0, 1, 0.2f};
constexpr float kHopForce = 12;        // world units per second
constexpr float kBladeLength = 5.0f;   // from the post to the tip, world units
constexpr float kBladeWake = 45.0f;    // the blade starts turning when the runner is this far off
constexpr float kWakeHeight = 30.0f;   // world units of air above the floor its wake reaches

}  // namespace

Template ObstacleTemplate(int plates, float width) {
  using Part = Mesh::Part;
  // Red and white stripes on two feet, like a road barrier.
  std::vector<Part> parts;
  constexpr int kStripes = 6;
  const float stripe = width / kStripes;
  for (int i = 0; i < kStripes; ++i)
    parts.push_back({Mesh::Box({stripe, 0.4f, 0.25f}),
                     Place({-width / 2 + stripe * (i + 0.5f), 0.9f, 0}),
                     i % 2 ? palette::kWhite : palette::kObstacle});
  for (float side : {-width / 2 + 0.2f, width / 2 - 0.2f})
    parts.push_back({Mesh::Box({0.2f, 0.7f, 0.5f}), Place({side, 0.35f, 0}), palette::kDark});
  auto barrier = Mesh::Compose("Barrier", parts);
  auto paint = Paint(palette::kWhite);
  return {"Obstacle", [=](GameObject& root) {
            root.SetTag("Obstacle");
            root.AddComponent<Obstacle>().info.value = plates;
            BoxCollider& trigger = root.AddComponent<BoxCollider>();
            trigger.isTrigger = true;
            trigger.center = {0, 0.6f, 0};
            trigger.size = {width, 1.2f, 0.6f};
            AddMesh(Child(root, "Model"), barrier, paint);
          }};
}

Template JumpRampTemplate(float width) {
  using Part = Mesh::Part;
  constexpr float kLength = 3, kRise = 1;
  // An orange wedge with dark rails up its sides and white chevrons pointing up the slope,
  // so it reads as "ride up and fly" from far down the track.
  const float slope = std::sqrt(kLength * kLength + kRise * kRise);
  const Mat4 onSlope = Place({0, 0, 0}, {1, 1, 1}, {-glm::degrees(std::atan2(kRise, kLength)), 0, 0});
  std::vector<Part> parts{{Wedge(width, kLength, kRise), Mat4(1.0f), palette::kJumpRamp}};
  for (const float side : {-1.0f, 1.0f})
    parts.push_back({Mesh::Box({0.18f, 0.16f, slope}),
                     onSlope * Place({side * (width / 2 - 0.09f), 0.06f, slope / 2}), palette::kDark});
  constexpr float kArmLength = 0.75f, kArmYaw = 35;
  for (const float along : {0.55f, 1.45f, 2.35f})
    for (const float side : {-1.0f, 1.0f})
      parts.push_back({Mesh::Box({kArmLength, 0.05f, 0.2f}),
                       onSlope * Place({side * 0.3f, 0.02f, along + 0.2f}, {1, 1, 1},
                                       {0, side * kArmYaw, 0}),
                       palette::kWhite});
  auto ramp = Mesh::Compose("Jump Ramp", parts);
  auto paint = Paint(palette::kWhite, 1.0f);
  return {"Jump Ramp", [=](GameObject& root) {
            root.SetTag("JumpRamp");
            JumpRamp& jump = root.AddComponent<JumpRamp>();
            BoxCollider& trigger = root.AddComponent<BoxCollider>();
            trigger.isTrigger = true;
            trigger.center = {0, 0.5f, 1.5f};
            trigger.size = {width, 1, 3};
            jump.rampMesh = Ref<MeshRenderer>(AddMesh(Child(root, "Ramp Mesh"), ramp, paint));
            LaunchOnContact& launch = root.AddComponent<LaunchOnContact>();
            launch.direction = kJumpDirection;
            launch.force = kJumpForce;
          }};
}

Template RampTemplate(int length, float width) {
  const float slope = std::sqrt(kRampLength * kRampLength + kRampRise * kRampRise);
  const float pitch = -glm::degrees(std::atan2(kRampRise, kRampLength));
  auto incline = BoxBetween({-width / 2, -0.2f, 0}, {width / 2, 0, slope});
  // One unit long from its start, so its z-scale is its length.
  auto run = BoxBetween({-width / 2, -0.2f, 0}, {width / 2, 0, 1});
  auto paint = Paint(palette::kRamp);
  return {"Ramp", [=](GameObject& root) {
            Ramp& ramp = root.AddComponent<Ramp>();
            ramp.info.value = length;

            GameObject& rampPart = Child(root, "Ramp Part");
            rampPart.transform().SetLocalEuler({pitch, 0, 0});
            rampPart.SetLayer("Ground");
            rampPart.SetTag("Ground");
            AddMesh(rampPart, incline, paint);
            BoxCollider& slopeCollider = rampPart.AddComponent<BoxCollider>();
            slopeCollider.center = {0, -0.1f, slope / 2};
            slopeCollider.size = {width, 0.2f, slope};

            GameObject& straight = Child(root, "Straight Part", {0, kRampRise, kRampLength});
            straight.SetLayer("Ground");
            straight.SetTag("Ground");
            AddMesh(straight, run, paint);
            BoxCollider& runCollider = straight.AddComponent<BoxCollider>();
            runCollider.center = {0, -0.1f, 0.5f};
            runCollider.size = {width, 0.2f, 1};

            // At the far end of the run, stretched with it.
            GameObject& kicker = Child(straight, "Hop", {0, 0, 1});
            BoxCollider& hopTrigger = kicker.AddComponent<BoxCollider>();
            hopTrigger.isTrigger = true;
            hopTrigger.center = {0, 0.5f, -0.05f};
            hopTrigger.size = {width, 1, 0.1f};
            LaunchOnContact& hop = kicker.AddComponent<LaunchOnContact>();
            hop.direction = kHopDirection;
            hop.force = kHopForce;
            hop.rampJump = false;

            ramp.rampPart = Ref<GameObject>(rampPart);
            ramp.straightPart = Ref<GameObject>(straight);
          }};
}

Template BladeTemplate() {
  // A striped post with a warning cap, and a broad arm with a red leading edge and a weighted
  // tip: from far off it reads as a barrier swinging across the lane, not a thin line.
  std::vector<Mesh::Part> postParts{CylinderPart(0.6f, 0.15f, {0, 0.07f, 0}, palette::kDark)};
  for (int band = 0; band < 4; ++band)
    postParts.push_back(CylinderPart(0.3f, 0.45f, {0, 0.15f + 0.45f * (band + 0.5f), 0},
                                     band % 2 ? palette::kDark : palette::kGold));
  postParts.push_back(CylinderPart(0.4f, 0.2f, {0, 2.05f, 0}, palette::kObstacle));
  auto post = Mesh::Compose("Blade Post", postParts);
  auto blade = Mesh::Compose("Blade", {
      {Mesh::Box({kBladeLength, 0.3f, 0.45f}), Place({-kBladeLength / 2, 0, 0}), palette::kBlade},
      {Mesh::Box({kBladeLength - 0.4f, 0.12f, 0.12f}), Place({-kBladeLength / 2 - 0.2f, 0.2f, 0.2f}),
       palette::kObstacle},
      {Mesh::Box({0.5f, 0.5f, 0.6f}), Place({-kBladeLength + 0.25f, 0, 0}), palette::kObstacle},
      CylinderPart(0.45f, 0.5f, {0, 0, 0}, palette::kDark),
  });
  auto paint = Paint(palette::kWhite, 0.9f);
  return {"Blade", [=](GameObject& root) {
            AddMesh(Child(root, "Post"), post, paint);
            // Wakes the blade as the runner comes near, whichever way the blade is turned, and
            // high enough that a runner flying off a jump ramp wakes it too.
            BoxCollider& wake = root.AddComponent<BoxCollider>();
            wake.isTrigger = true;
            wake.center = {0, kWakeHeight / 2 - 2, -kBladeWake};
            wake.size = {4 * kTrackHalfWidth, kWakeHeight, 4};
            BladeSweep& sweep = root.AddComponent<BladeSweep>();
            sweep.degreesPerSecond = -200;  // towards the lane from a post on the right

            // Pointing along the track at first, so it reaches the lane a quarter turn later.
            GameObject& arm = Child(root, "Arm", {0, 0.9f, 0});
            arm.transform().SetLocalEuler({0, 90, 0});
            arm.SetTag("Blade");
            Rigidbody& body = arm.AddComponent<Rigidbody>();
            body.isKinematic = true;
            body.useGravity = false;
            BoxCollider& edge = arm.AddComponent<BoxCollider>();
            edge.isTrigger = true;
            edge.center = {-kBladeLength / 2, 0, 0};
            edge.size = {kBladeLength, 0.6f, 0.6f};
            AddMesh(arm, blade, paint);
            sweep.arm = Ref<GameObject>(arm);
          }};
}

Template GroundWithGapsTemplate(bool leftGap, bool rightGap) {
  constexpr float kLength = 10;
  auto half = BoxBetween({0, -0.19f, 0}, {kTrackHalfWidth, 0.01f, kLength});
  auto floorPaint = Paint(palette::kFloorStripe, 0.3f);
  // Where the floor is gone: dark water framed in stone, the stone broad at the far end where
  // the camera looks down the pit's far wall, and hazard stripes along the near edge, so it
  // reads as a drop and not as a blue tile. The track's own floor lies under it, so the
  // depth is drawn, not dug.
  constexpr float kFarWall = 1.2f;  // world units of the far wall's face seen from behind
  constexpr float kSideWall = 0.3f;
  const float w = kTrackHalfWidth;
  using Part = Mesh::Part;
  std::vector<Part> pitParts{
      {Mesh::Box({w, 0.015f, kLength}), Place({w / 2, 0.0225f, kLength / 2}), palette::kPitWall},
      {Mesh::Box({w - kSideWall - 0.1f, 0.01f, kLength - kFarWall - 0.1f}),
       Place({(kSideWall + w - 0.1f) / 2, 0.035f, (kLength - kFarWall + 0.1f) / 2}), palette::kDeepWater},
  };
  constexpr int kStripes = 6;
  for (int i = 0; i < kStripes; ++i)
    pitParts.push_back({Mesh::Box({w / kStripes, 0.02f, 0.35f}),
                        Place({w / kStripes * (i + 0.5f), 0.03f, 0.175f}),
                        i % 2 ? palette::kDark : palette::kGold});
  auto pit = Mesh::Compose("Pit", pitParts);
  auto waterPaint = Paint(palette::kWhite, 0.9f);
  return {"Ground", [=](GameObject& root) {
            Ground& ground = root.AddComponent<Ground>();
            ground.isLeftGroundGap = leftGap;
            ground.isRightGroundGap = rightGap;
            auto makeHalf = [&](const char* name, const char* gapName, float side) {
              GameObject& piece = Child(root, name);
              // The left half is the right one turned about the centre line's start.
              if (side < 0) {
                piece.transform().SetLocalEuler({0, 180, 0});
                piece.transform().SetLocalPosition({0, 0, kLength});
              }
              AddMesh(piece, half, floorPaint, false);
              BoxCollider& solid = piece.AddComponent<BoxCollider>();
              solid.center = {kTrackHalfWidth / 2, -0.09f, kLength / 2};
              solid.size = {kTrackHalfWidth, 0.2f, kLength};
              GameObject& gap = Child(piece, gapName);
              AddMesh(gap, pit, waterPaint, false);
              gap.SetActive(false);
              return std::pair<GameObject*, GameObject*>(&piece, &gap);
            };
            auto [left, leftPit] = makeHalf("Left Ground", "Left Gap", -1);
            auto [right, rightPit] = makeHalf("Right Ground", "Right Gap", 1);
            ground.leftGround = Ref<GameObject>(left);
            ground.leftGap = Ref<GameObject>(leftPit);
            ground.rightGround = Ref<GameObject>(right);
            ground.rightGap = Ref<GameObject>(rightPit);
          }};
}

}  // namespace sr
