#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/drawable.h"
#include "platform/core/math.h"

namespace sr {

// Bursts of soft camera-facing dots, simulated in world space with game time.
// Play() emits `burstCount` at once and then `rateOverTime` per second for `duration`
// seconds (repeating while `loop`). Particles live on after Stop() until their lifetime ends.
class ParticleSystem : public Drawable {
 public:
  ParticleSystem() : Drawable(Kind::Particles) {}
  enum class StopAction { None, Disable, Destroy };

  struct Particle {
    Vec3 position;
    Vec3 velocity;   // world units per second
    float age;       // seconds
    float lifetime;  // seconds
    float size;      // world units across
    Color color;
  };

  // Start values; each particle picks a random value between the two ends.
  Color startColor{1, 1, 1, 1};
  Color startColorAlt{1, 1, 1, 1};
  float startSizeMin = 0.2f, startSizeMax = 0.4f;      // world units
  float startSpeedMin = 3, startSpeedMax = 6;          // world units per second
  float startLifetimeMin = 0.6f, startLifetimeMax = 1; // seconds
  // Particles leave within this angle of the object's up axis; 180 sprays all around.
  float spreadAngle = 35;  // degrees
  float gravityModifier = 1;  // x 9.81 world units per second squared, downwards
  float sizeOverLifetimeEnd = 0;  // size multiplier at the end of a life, fading linearly
  bool fadeOut = true;             // alpha falls to 0 over a life

  int burstCount = 20;
  float rateOverTime = 0;  // particles per second while playing
  float duration = 1;      // seconds of emission per cycle
  bool loop = false;
  bool playOnAwake = true;  // plays at the first frame tick after each enable
  int maxParticles = 200;
  StopAction stopAction = StopAction::None;

  void Play();
  void Stop();
  void Clear();
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  // Playing, or still showing particles.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnTick() override;

 private:
  float RandomRange(float lo, float hi);

  std::vector<Particle> particles_;
  bool playing_ = false;
  float playTime_ = 0;     // seconds into the current cycle
  float emitCarry_ = 0;    // fractional particles owed by the rate
  std::uint64_t rng_ = 0;  // the effect's own random stream, so effects never shift the game's
  bool wasAlive_ = false;
  bool awakening_ = false;  // enabled since the last tick: play on awake is due
};

}  // namespace sr
