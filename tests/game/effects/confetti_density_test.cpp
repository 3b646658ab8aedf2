#include "game/effects/confetti_density.h"

#include <gtest/gtest.h>

#include "platform/render/particle_system.h"
#include "platform/testing/test_world.h"

namespace sr {
namespace {

TEST(ConfettiDensityTest, ReducedMotionThinsEachShowerAsItIsSwitchedOn) {
  TestWorld tw;
  GameObject& shower = tw->CreateObject("ConfettiShower");
  shower.SetActive(false);
  shower.AddComponent<ConfettiDensity>();
  auto& burst = tw->CreateObject("Confetti", &shower.transform()).AddComponent<ParticleSystem>();
  burst.burstCount = 70;
  burst.rateOverTime = 30;

  tw.store().SetInt("reducedMotion", 1);
  shower.SetActive(true);
  EXPECT_EQ(burst.burstCount, 18);
  EXPECT_FLOAT_EQ(burst.rateOverTime, 7.5f);

  // Switched off again, the next shower is full: the counts come from the authored ones.
  shower.SetActive(false);
  tw.store().SetInt("reducedMotion", 0);
  shower.SetActive(true);
  EXPECT_EQ(burst.burstCount, 70);
  EXPECT_FLOAT_EQ(burst.rateOverTime, 30);
}

}  // namespace
}  // namespace sr
