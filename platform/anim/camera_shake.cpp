/*
 * Shakes an object by a temporary offset that lives from the late tick to the end of the frame.
 * OnLateTick turns the trauma level into six noise values, remembers the unshaken placement,
 * writes the shaken one and marks it applied. TakeBack reverses that, called by the end-of-frame
 * sequence, by the next late tick and on disabling; the applied flag makes repeated calls
 * harmless.
 */
#include "platform/anim/camera_shake.h"

#include <cmath>
#include <cstdint>

#include "platform/core/world.h"

namespace sr {
namespace {

float Gradient(std::int64_t lattice, float seed) {
  // A hash of the lattice point and the channel's seed to a slope in [-1, 1].
  std::uint32_t h = static_cast<std::uint32_t>(lattice) * 0x9E3779B1u ^
                    static_cast<std::uint32_t>(seed * 7919.0f) * 0x85EBCA77u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  // The low 16 bits map evenly: 0 gives -1 and 65535 gives 1.
  return static_cast<float>(h & 0xFFFFu) / 32767.5f - 1.0f;
}

// Smooth gradient noise in about [-1, 1], 0 at whole numbers.
float Noise(float x, float seed) {
  const float cell = std::floor(x);
  const float f = x - cell;
  const auto i = static_cast<std::int64_t>(cell);
  const float fade = f * f * f * (f * (f * 6 - 15) + 10);
  const float a = Gradient(i, seed) * f;
  const float b = Gradient(i + 1, seed) * (f - 1);
  // Doubling stretches the result to about [-1, 1]: halfway between slopes 1 and -1, a and b are
  // both 0.5, and the sum comes to 1.
  return 2 * (a + (b - a) * fade);
}

}  // namespace

void CameraShake::InduceStress(float amount) {
  trauma_ = Clamp(trauma_ + amount, 0.0f, 1.0f);
}

void CameraShake::OnCreate() {
  for (float& seed : seeds_) seed = world().random().Range(0.0f, 1000.0f);
}

void CameraShake::OnEnable() {
  takeBack_ = StartSequence(TakeBackEachFrame());
}

void CameraShake::OnDisable() {
  // With the sequence stopped nothing else would undo this frame's offset, so it is taken back
  // here.
  StopSequence(takeBack_);
  TakeBack();
}

Sequence CameraShake::TakeBackEachFrame() {
  for (;;) {
    co_await WaitEndOfFrame{};
    TakeBack();
  }
}

void CameraShake::TakeBack() {
  if (!applied_) return;
  applied_ = false;
  Transform& t = transform();
  // Only undo what is still ours: a value someone set since stays theirs.
  if (t.localPosition() == writtenPosition_) t.SetLocalPosition(basePosition_);
  if (t.localRotation() == writtenRotation_) t.SetLocalRotation(baseRotation_);
}

void CameraShake::OnLateTick() {
  TakeBack();
  const float dt = world().time().deltaTime();
  noiseTime_ += dt;
  // Taken before the decay below, so new stress shows at full strength first. With the default
  // exponent, trauma 0.5 gives a shake of 0.25.
  const float shake = std::pow(trauma_, traumaExponent);
  trauma_ = Clamp(trauma_ - recoverySpeed * dt, 0.0f, 1.0f);
  if (shake <= 0) {
    offset_ = angles_ = Vec3(0);
    return;
  }
  const float x = noiseTime_ * frequency;
  offset_ = maximumTranslationShake * shake *
            Vec3(Noise(x, seeds_[0]), Noise(x, seeds_[1]), Noise(x, seeds_[2]));
  angles_ = maximumAngularShake * shake *
            Vec3(Noise(x, seeds_[3]), Noise(x, seeds_[4]), Noise(x, seeds_[5]));
  Transform& t = transform();
  basePosition_ = t.localPosition();
  baseRotation_ = t.localRotation();
  t.SetLocalPosition(basePosition_ + offset_);
  t.SetLocalRotation(baseRotation_ * FromEuler(angles_));
  // Read back from the transform because TakeBack compares for exact equality.
  writtenPosition_ = t.localPosition();
  writtenRotation_ = t.localRotation();
  applied_ = true;
}

}  // namespace sr
