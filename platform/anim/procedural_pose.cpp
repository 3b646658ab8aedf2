/*
 * Computes body motions as functions of time alone: no state is kept between calls, so a clip can
 * be sampled at any time and in any order. Each clip first resets the pose, then turns the seconds
 * into sines or an eased ramp and scales those into joint angles. Looping clips draw on Wave,
 * while Fail and Jump clamp their time and so hold their end pose. In a product of rotations the
 * right-hand one acts first.
 */
#include "platform/anim/procedural_pose.h"

#include <cmath>
#include <numbers>

namespace sr::poses {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

Quat RotX(float degrees) {
  return glm::angleAxis(glm::radians(degrees), Vec3(1, 0, 0));
}
Quat RotY(float degrees) {
  return glm::angleAxis(glm::radians(degrees), Vec3(0, 1, 0));
}
Quat RotZ(float degrees) {
  return glm::angleAxis(glm::radians(degrees), Vec3(0, 0, 1));
}

// Sine of the phase within a cycle, offset by a fraction of the cycle.
float Wave(float seconds, float cycle, float offset = 0) {
  // An offset of 0.25 runs a quarter cycle ahead, which turns the sine into a cosine: 1 at time 0
  // instead of 0.
  return std::sin(kTau * (seconds / cycle + offset));
}

// 0 → 1 over [0, length], eased in and out, then held.
float Settle(float seconds, float length) {
  const float t = Clamp(seconds / length, 0.0f, 1.0f);
  // The slope is zero at both ends, so motion starts and stops softly; a quarter of the way
  // through, the result is only about 0.16.
  return t * t * (3 - 2 * t);
}

// Clips leave out the joints they do not move, so without this those would keep rotations from an
// earlier clip.
void Reset(Pose& out) {
  out = Pose();
}

}  // namespace

void Idle(float seconds, Pose& out) {
  Reset(out);
  const float breath = Wave(seconds, kIdleCycle);
  const float look = Wave(seconds, kIdleCycle, 0.25f);
  out[Joint::Spine] = RotX(2 + 1.5f * breath);
  // The head's pitch is the opposite of the spine's, so the gaze stays about level while the chest
  // breathes.
  out[Joint::Head] = RotY(8 * look) * RotX(-2 - 1.5f * breath);
  // Turning about z swings a hanging arm toward +x when positive, so outward is positive on the
  // right and negative on the left.
  out[Joint::UpperArmL] = RotZ(-6 - 2 * breath) * RotX(-4);
  out[Joint::UpperArmR] = RotZ(6 + 2 * breath) * RotX(-4);
  out[Joint::LowerArmL] = RotX(-12);
  out[Joint::LowerArmR] = RotX(-12);
  out[Joint::UpperLegL] = RotZ(-2);
  out[Joint::UpperLegR] = RotZ(2);
  out.rootOffset = {0, 0.005f * breath, 0};
}

void Run(float seconds, Pose& out) {
  Reset(out);
  const float stride = Wave(seconds, kRunCycle);  // > 0: right leg forward
  const float lift = Wave(seconds, kRunCycle, 0.25f);
  out[Joint::Hips] = RotY(8 * stride);
  out[Joint::Spine] = RotX(12) * RotY(-12 * stride);
  // Takes back 8 of the spine's 12 degrees of lean, leaving the head 4 degrees forward.
  out[Joint::Head] = RotX(-8);
  // The constant 5 shifts the swing forward: each thigh travels from 45 degrees in front to 35
  // behind.
  out[Joint::UpperLegR] = RotX(-40 * stride - 5);
  out[Joint::UpperLegL] = RotX(40 * stride - 5);
  // The knee folds most while the leg swings through.
  out[Joint::LowerLegR] = RotX(25 + 50 * std::fmax(0.0f, -lift));
  out[Joint::LowerLegL] = RotX(25 + 50 * std::fmax(0.0f, lift));
  out[Joint::FootR] = RotX(-10 * stride);
  out[Joint::FootL] = RotX(10 * stride);
  // Each arm swings against the leg on its own side: at stride 1 the right leg is forward and the
  // right arm back.
  out[Joint::UpperArmR] = RotX(35 * stride) * RotZ(8);
  out[Joint::UpperArmL] = RotX(-35 * stride) * RotZ(-8);
  out[Joint::LowerArmR] = RotX(-80);
  out[Joint::LowerArmL] = RotX(-80);
  // Two footfalls per cycle: the body is lowest as each foot lands.
  out.rootOffset = {0, 0.06f * std::fabs(Wave(seconds, kRunCycle)) - 0.03f, 0};
}

void Dance(float seconds, Pose& out) {
  Reset(out);
  const float sway = Wave(seconds, kDanceCycle);
  // Half the cycle length gives two bounces for each sway from side to side and back.
  const float bounce = Wave(seconds, kDanceCycle / 2);
  const float wave = Wave(seconds, kDanceCycle / 2, 0.25f);
  out[Joint::Hips] = RotY(20 * sway) * RotZ(6 * sway);
  out[Joint::Spine] = RotZ(-10 * sway);
  out[Joint::Head] = RotZ(8 * sway) * RotX(6 * bounce);
  // Both arms up, waving in time.
  out[Joint::UpperArmR] = RotZ(150 + 15 * wave);
  // The wave has the same sign on both arms, so they lean to the same side together instead of
  // mirroring each other.
  out[Joint::UpperArmL] = RotZ(-150 + 15 * wave);
  out[Joint::LowerArmR] = RotZ(20 + 20 * wave);
  out[Joint::LowerArmL] = RotZ(-20 + 20 * wave);
  out[Joint::WristR] = RotZ(20 * wave);
  out[Joint::WristL] = RotZ(20 * wave);
  // Stays between 0 and 30, so the knee never bends backwards. Thigh and foot each take back half
  // of it: -15 + 30 - 15 = 0 keeps the sole's pitch.
  const float knees = 15 + 15 * bounce;
  out[Joint::UpperLegR] = RotX(-knees * 0.5f) * RotZ(4);
  out[Joint::UpperLegL] = RotX(-knees * 0.5f) * RotZ(-4);
  out[Joint::LowerLegR] = RotX(knees);
  out[Joint::LowerLegL] = RotX(knees);
  out[Joint::FootR] = RotX(-knees * 0.5f);
  out[Joint::FootL] = RotX(-knees * 0.5f);
  out.rootOffset = {0.05f * sway, -0.02f - 0.03f * bounce, 0};
}

void Fail(float seconds, Pose& out) {
  Reset(out);
  const float s = Settle(seconds, kFailLength);
  // A stagger back, then down onto the knees with the head hung.
  const float stagger =
      std::sin(std::numbers::pi_v<float> * Clamp(seconds / (kFailLength * 0.4f), 0.0f, 1.0f));
  // The stagger peaks at 0.2 seconds, when the spine leans back about 11 degrees, and is over by
  // 0.4; the eased part then carries it to 35 forward.
  out[Joint::Spine] = RotX(-15 * stagger + 35 * s);
  out[Joint::Head] = RotX(35 * s);
  out[Joint::UpperArmR] = RotZ(40 * stagger + 10 * s) * RotX(-20 * s);
  out[Joint::UpperArmL] = RotZ(-40 * stagger - 10 * s) * RotX(-20 * s);
  out[Joint::LowerArmR] = RotX(-30 * s);
  out[Joint::LowerArmL] = RotX(-30 * s);
  out[Joint::UpperLegR] = RotX(-20 * s) * RotZ(6 * s);
  out[Joint::UpperLegL] = RotX(-20 * s) * RotZ(-6 * s);
  out[Joint::LowerLegR] = RotX(110 * s);
  out[Joint::LowerLegL] = RotX(110 * s);
  out[Joint::FootR] = RotX(40 * s);
  out[Joint::FootL] = RotX(40 * s);
  // At the nominal height the hip joints sink from 0.89 to 0.39, about what a thigh of 0.42 tilted
  // by 20 degrees spans, so the knees end at the ground.
  out.rootOffset = {0, -0.5f * s, -0.05f * stagger};
}

void Jump(float seconds, Pose& out) {
  Reset(out);
  const float t = Clamp(seconds / kJumpLength, 0.0f, 1.0f);
  const float arc = std::sin(std::numbers::pi_v<float> * t);  // 0 at take-off and landing
  // Squaring makes the tuck lag behind the rise: a quarter of the way through, the arc is at 0.71
  // and the tuck at 0.5.
  const float tuck = arc * arc;
  out[Joint::Spine] = RotX(10 + 10 * tuck);
  out[Joint::Head] = RotX(-10 * tuck);
  out[Joint::UpperLegR] = RotX(-70 * tuck);
  out[Joint::UpperLegL] = RotX(-50 * tuck);
  out[Joint::LowerLegR] = RotX(20 + 90 * tuck);
  out[Joint::LowerLegL] = RotX(20 + 70 * tuck);
  out[Joint::FootR] = RotX(20 * tuck);
  out[Joint::FootL] = RotX(20 * tuck);
  out[Joint::UpperArmR] = RotZ(20 + 40 * arc);
  out[Joint::UpperArmL] = RotZ(-20 - 40 * arc);
  out[Joint::LowerArmR] = RotX(-40);
  out[Joint::LowerArmL] = RotX(-40);
  out.rootOffset = {0, 0.25f * arc, 0};
}

void Sit(float seconds, Pose& out) {
  Reset(out);
  const float look = Wave(seconds, kSitCycle);
  const float breath = Wave(seconds, kSitCycle / 2);
  out[Joint::Spine] = RotX(4 + 2 * breath);
  out[Joint::Head] = RotY(25 * look) * RotX(-2 * breath);
  // The sideways spread acts before the swing, so the knees part; in the other order it would
  // merely roll a thigh that already points forward.
  out[Joint::UpperLegR] = RotX(-90) * RotZ(4);
  out[Joint::UpperLegL] = RotX(-90) * RotZ(-4);
  out[Joint::LowerLegR] = RotX(90);
  out[Joint::LowerLegL] = RotX(90);
  // Hands on the lap; the right one talks now and then.
  const float gesture = std::fmax(0.0f, Wave(seconds, kSitCycle, 0.1f));
  out[Joint::UpperArmR] = RotX(-25 - 20 * gesture) * RotZ(6);
  out[Joint::UpperArmL] = RotX(-25) * RotZ(-6);
  out[Joint::LowerArmR] = RotX(-50 - 30 * gesture);
  out[Joint::LowerArmL] = RotX(-50);
  // One thigh length: with the thighs level and the shins upright, the feet stay at their standing
  // height.
  out.rootOffset = {0, -0.42f, 0};
}

void Carry(float seconds, Pose& out) {
  Reset(out);
  const float bob = Wave(seconds, kCarryCycle);
  // Upper arm and forearm add up to 90 degrees, so the forearm and palm stay level.
  out[Joint::UpperArmR] = RotX(-20 - 2 * bob) * RotZ(10);
  out[Joint::UpperArmL] = RotX(-20 + 2 * bob) * RotZ(-10);
  out[Joint::LowerArmR] = RotX(-70 + 2 * bob) * RotY(-8);
  out[Joint::LowerArmL] = RotX(-70 - 2 * bob) * RotY(8);
}

}  // namespace sr::poses
