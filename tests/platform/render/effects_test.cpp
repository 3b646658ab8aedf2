/*
 * Steps worlds through fixed frames and checks how particle systems and trails gain and lose
 * points over simulated time. Settings are assigned after AddComponent but before the first Frame,
 * which is early enough for them to govern play on awake. No renderer is attached, so the
 * assertions read component state directly.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"

namespace sr {
namespace {

constexpr Nanos kFrame = 16'666'667;

TEST(ParticleBursts, PlayEmitsABurstThatLivesItsLifetimeAndLeavesTheGameRandomAlone) {
  World world(WorldOptions{.seed = 7});
  // Never stepped: it keeps the untouched random sequence for the comparison at the end.
  World reference(WorldOptions{.seed = 7});
  GameObject& object = world.CreateObject("Burst");
  auto& ps = object.AddComponent<ParticleSystem>();
  ps.playOnAwake = false;
  ps.burstCount = 30;
  ps.duration = 0.3f;
  ps.startLifetimeMin = ps.startLifetimeMax = 0.5f;
  world.Frame(kFrame);
  EXPECT_EQ(ps.particleCount(), 0) << "no play on awake";
  ps.Play();
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 30);
  ps.Emit(500);
  EXPECT_EQ(ps.particleCount(), ps.maxParticles) << "never beyond the cap";
  // 35 frames are about 0.58 s, past both the 0.5 s lifetime and the 0.3 s duration.
  for (int i = 0; i < 35; ++i) world.Frame(kFrame);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(world.random().Range(0, 1000000), reference.random().Range(0, 1000000));
}

TEST(ParticleBursts, FallUnderGravityAndDestroyTheirObjectWhenAskedTo) {
  World world;
  GameObject& object = world.CreateObject("Sparkle");
  object.transform().SetPosition({0, 5, 0});
  auto& ps = object.AddComponent<ParticleSystem>();
  // With no starting speed, a drop in height can only come from gravity.
  ps.startSpeedMin = ps.startSpeedMax = 0;
  ps.startLifetimeMin = ps.startLifetimeMax = 0.3f;
  ps.duration = 0.2f;
  ps.stopAction = ParticleSystem::StopAction::Destroy;
  // Tells when the object is gone; the plain references object and ps dangle after that.
  Ref<GameObject> handle(object);
  world.Frame(kFrame);
  ASSERT_GT(ps.particleCount(), 0) << "plays on awake";
  world.Frame(kFrame);
  EXPECT_LT(ps.particles().front().position.y, 5);
  for (int i = 0; i < 30 && handle; ++i) world.Frame(kFrame);
  EXPECT_FALSE(handle) << "the effect removes itself once its particles are gone";
}

TEST(ParticleBursts, ALoopingEmitterKeepsEmittingAtItsRate) {
  World world;
  auto& ps = world.CreateObject("Fountain").AddComponent<ParticleSystem>();
  ps.burstCount = 0;
  ps.rateOverTime = 60;
  ps.loop = true;
  ps.duration = 0.5f;
  ps.startLifetimeMin = ps.startLifetimeMax = 10;
  // Two seconds at 60 per second give 120 particles. The 10 s lifetime keeps them alive, and the
  // 0.5 s duration is outlasted only because of loop.
  for (int i = 0; i < 120; ++i) world.Frame(kFrame);
  EXPECT_NEAR(ps.particleCount(), 120, 3);
  EXPECT_TRUE(ps.isPlaying());
  ps.Stop();
  world.Frame(kFrame);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_GT(ps.particleCount(), 100) << "particles outlive the stop";
}

TEST(Trail, DropsPointsAsItMovesForgetsOldOnesAndClears) {
  World world;
  GameObject& runner = world.CreateObject("Runner");
  auto& trail = runner.AddComponent<TrailRenderer>();
  trail.time = 0.5f;
  trail.minVertexDistance = 0.1f;
  // The steps of 0.5 exceed the minimum distance of 0.1, so each frame adds a point, and ten
  // frames (0.17 s) are too short for one to expire.
  for (int i = 0; i < 10; ++i) {
    runner.transform().SetPosition({0, 0, i * 0.5f});
    world.Frame(kFrame);
  }
  EXPECT_EQ(trail.points().size(), 10u);
  world.Frame(kFrame);
  EXPECT_EQ(trail.points().size(), 10u) << "standing still adds no point";
  // 40 frames are about 0.67 s, longer than the trail time of 0.5 s.
  for (int i = 0; i < 40; ++i) world.Frame(kFrame);
  EXPECT_EQ(trail.points().size(), 1u) << "only the newest, just re-dropped point remains";
  trail.Clear();
  EXPECT_TRUE(trail.points().empty());
}

}  // namespace
}  // namespace sr
