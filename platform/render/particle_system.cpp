/*
 * Simulates particles on the CPU. Enabling only arms the system; the next tick plays it if asked
 * and returns, so the first burst is not aged at once. Later ticks age and move the living
 * particles before emitting, which leaves new ones at the origin with age 0, and check for the
 * stop action last.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/world.h"

namespace sr {

namespace {

constexpr float kGravity = 9.81f;  // world units per second squared
constexpr float kPi = 3.14159265358979f;

std::uint64_t SplitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void ParticleSystem::OnCreate() {
  particles_.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
  // The frame count gives an effect of the same name another stream when it is created on a later
  // frame.
  rng_ = std::hash<std::string>{}(gameObject().name()) ^
         static_cast<std::uint64_t>(world().time().frameCount()) * 0x2545F4914F6CDD1Dull;
}

void ParticleSystem::OnEnable() {
  Drawable::OnEnable();
  awakening_ = true;
}

void ParticleSystem::Play() {
  playing_ = true;
  playTime_ = 0;
  emitCarry_ = 0;
  Emit(burstCount);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

float ParticleSystem::RandomRange(float lo, float hi) {
  // The top 24 bits fit a float exactly, so t runs from 0 to just below 1.
  const float t = static_cast<float>(SplitMix(rng_) >> 40) / static_cast<float>(1 << 24);
  return lo + (hi - lo) * t;
}

void ParticleSystem::Emit(int count) {
  const Transform& t = transform();
  const Vec3 origin = t.position();
  const Quat rotation = t.rotation();
  const float spread = glm::radians(Clamp(spreadAngle, 0.0f, 180.0f));
  const std::size_t cap = static_cast<std::size_t>(std::max(0, maxParticles));
  for (int i = 0; i < count && particles_.size() < cap; ++i) {
    // A direction within the cone around up, uniform over the cap of the sphere.
    const float cosAngle = RandomRange(std::cos(spread), 1);
    const float sinAngle = std::sqrt(std::max(0.0f, 1 - cosAngle * cosAngle));
    const float around = RandomRange(0, 2 * kPi);
    const Vec3 local{sinAngle * std::cos(around), cosAngle, sinAngle * std::sin(around)};
    Particle p;
    p.position = origin;
    p.velocity = rotation * local * RandomRange(startSpeedMin, startSpeedMax);
    p.age = 0;
    // Kept above zero because the renderer divides age by lifetime.
    p.lifetime = std::max(1e-3f, RandomRange(startLifetimeMin, startLifetimeMax));
    p.size = RandomRange(startSizeMin, startSizeMax);
    p.color = Lerp(startColor, startColorAlt, RandomRange(0, 1));
    particles_.push_back(p);
  }
  // Set here, so a burst from a direct Emit call also leads to the stop action once it dies out.
  wasAlive_ = wasAlive_ || !particles_.empty();
}

void ParticleSystem::OnTick() {
  // Read at the first tick after enabling, so fields set right after AddComponent count.
  if (awakening_) {
    awakening_ = false;
    if (playOnAwake) Play();
    return;
  }
  const float dt = world().time().deltaTime();
  const Vec3 gravity{0, -kGravity * gravityModifier, 0};
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle fills the gap and i stays put, so that one is handled next; the order of
      // particles is not kept.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (playing_) {
    playTime_ += dt;
    const float cycle = std::max(1e-3f, duration);
    // Only the part of the tick inside the cycle emits: with a cycle of 1 and a 0.1 tick ending at
    // 1.05, that is 0.05 seconds.
    const float emitting = std::min(dt, std::max(0.0f, cycle - (playTime_ - dt)));
    emitCarry_ += rateOverTime * emitting;
    // A rate of 30 over 0.05 seconds owes 1.5: one is emitted now and 0.5 carried over.
    const int owed = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(owed);
    Emit(owed);
    if (playTime_ >= cycle) {
      if (loop) {
        // Keeps the overshoot, so loops do not drift.
        playTime_ -= cycle;
        Emit(burstCount);
      } else {
        playing_ = false;
      }
    }
  }
  // Clearing the flag first makes the action run once per life of the effect.
  if (wasAlive_ && !isAlive()) {
    wasAlive_ = false;
    if (stopAction == StopAction::Disable) gameObject().SetActive(false);
    if (stopAction == StopAction::Destroy) world().Destroy(gameObject());
  }
}

}  // namespace sr
