/*
 * Steps small simulated worlds frame by frame to check how seated guests, a carried tray and a
 * crown behave over time. Each test builds its own world, adds the component under test to a named
 * object and then lets frames run. Where timing matters it is read from the world's clock, so the
 * bounds are game seconds and not frame counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/level_manager.h"
#include "game/runner/carried_objects.h"
#include "game/runner/crown_behaviour.h"
#include "game/runner/sitting_people.h"
#include "platform/anim/animator.h"
#include "platform/anim/figure.h"
#include "platform/testing/test_world.h"

namespace sr {
namespace {

TEST(SittingPeople, TwoSeatedFiguresStartIdlingAtTheirOwnTimesWithinSixSeconds) {
  TestWorld tw(7);
  std::vector<Animator*> animators;
  for (const char* name : {"Guest A", "Guest B"}) {
    GameObject& guest = tw->CreateObject(name);
    BuildFigure(guest, FigureStyle{.meshes = false});
    animators.push_back(&guest.AddComponent<Animator>(SeatedController()));
    guest.AddComponent<SittingPeople>();
  }
  // A guest that never starts idling keeps the -1 and so fails the check for at least 0 after the
  // loop.
  std::vector<double> startedAt(2, -1);
  while (tw->time().time() < 6.1) {
    tw.Step();
    for (std::size_t i = 0; i < 2; ++i)
      if (startedAt[i] < 0 && animators[i]->currentState() == "SitIdle")
        startedAt[i] = tw->time().time();
  }
  for (double at : startedAt) {
    EXPECT_GE(at, 0) << "started idling";
    EXPECT_LE(at, 6.05);
  }
  EXPECT_GT(std::abs(startedAt[0] - startedAt[1]), 0.05) << "not in step";
}

struct TimeScaleCase {
  std::string name;
  float timeScale;
};

class CarriedObjectsLifetime : public ::testing::TestWithParam<TimeScaleCase> {};

TEST_P(CarriedObjectsLifetime, GoesTwoSecondsOfGameTimeAfterItsFirstFrame) {
  TestWorld tw;
  tw->time().SetTimeScale(GetParam().timeScale);
  const Ref<GameObject> carried(tw->CreateObject("Tray"));
  carried->AddComponent<CarriedObjects>();
  // The first frame runs before the clock is read, because the two seconds count from that frame
  // and not from creation.
  tw.Step();
  const double firstFrame = tw->time().time();
  while (tw->time().time() < firstFrame + 1.95) tw.Step();
  EXPECT_TRUE(carried) << "still there just before";
  while (tw->time().time() < firstFrame + 2.05) tw.Step();
  EXPECT_FALSE(carried) << "gone after two seconds of game time";
}

INSTANTIATE_TEST_SUITE_P(TimeScales, CarriedObjectsLifetime,
                         ::testing::Values(TimeScaleCase{"normal", 1},
                                           TimeScaleCase{"slowed", 0.5f},
                                           TimeScaleCase{"hurried", 2}),
                         [](const auto& info) { return info.param.name; });

TEST(CrownBehaviour, KeepsItsCrownAtTheWorldOriginWhereverItIsPut) {
  TestWorld tw;
  tw->CreateObject("LevelManager").AddComponent<LevelManager>();
  GameObject& crown = tw->CreateObject("Crown");
  crown.transform().SetPosition({3, 2, 40});
  CrownBehaviour& behaviour = crown.AddComponent<CrownBehaviour>();
  tw.Step();
  EXPECT_TRUE(behaviour.levelManager);
  EXPECT_EQ(crown.transform().position(), Vec3(0));
  // A second move, after the first reset, shows that the position is put back again later and not
  // just once at the start.
  crown.transform().SetPosition({1, 1, 1});
  tw.Step();
  EXPECT_EQ(crown.transform().position(), Vec3(0));
}

}  // namespace
}  // namespace sr
