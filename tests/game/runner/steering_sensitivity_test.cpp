/*
 * Checks that stored steering scales reach the speeds of the controllers on a runner. The table
 * suite stores up to two scales, builds a runner whose controllers already have tuned speeds, and
 * compares those speeds after its first frame, then changes the scales again as if during the
 * level. The last test drags a pointer through a whole small level and compares how far the runner
 * is carried. In both, the scales are stored before the sensitivity component has its first frame,
 * because they are expected to be in force from then on.
 */
#include "game/runner/steering_sensitivity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "game/flow/game_settings.h"
#include "game/flow/level_manager.h"
#include "game/flow/settings.h"
#include "game/runner/player_movement.h"
#include "game/runner/steering_controls.h"
#include "platform/physics/rigidbody.h"
#include "platform/testing/test_world.h"

namespace sr {
namespace {

// A second kind of runner controller, in units of its own.
class OtherController : public Component, public SteeringControls {
 public:
  float drag = 3;
  float increment = 0.5f;
  float DragSpeed() const override { return drag; }
  float IncrementSpeed() const override { return increment; }
  void SetDragSpeed(float v) override { drag = v; }
  void SetIncrementSpeed(float v) override { increment = v; }
};

// An empty optional leaves its key out of the store altogether. The expected values are factors on
// the tuned speeds, not speeds themselves.
struct Stored {
  const char* name;
  std::optional<float> dragScale, incrementScale;
  float expectedDrag, expectedIncrement;  // scales applied
};

void PrintTo(const Stored& s, std::ostream* out) {
  *out << s.name;
}

// A level start: the runner carries both controllers and the sensitivity, with the tuned
// speeds set before its first frame.
class SteeringAtLevelStart : public ::testing::TestWithParam<Stored> {
 protected:
  // The tuned speeds must be in place before the step, since they are the base that every later
  // scale multiplies.
  void Build() {
    GameObject& runner = tw->CreateObject("Runner");
    movement = &runner.AddComponent<PlayerMovement>();
    movement->dragspeed = 1.4f;
    movement->dragIncrementSpeed = 25;
    other = &runner.AddComponent<OtherController>();
    sensitivity = &runner.AddComponent<SteeringSensitivity>();
    tw.Step();
  }

  TestWorld tw;
  PlayerMovement* movement = nullptr;
  OtherController* other = nullptr;
  SteeringSensitivity* sensitivity = nullptr;
};

TEST_P(SteeringAtLevelStart, ScalesEveryControllersTunedSpeeds) {
  const Stored& s = GetParam();
  if (s.dragScale) tw.store().SetFloat("dragSpeed", *s.dragScale);
  if (s.incrementScale) tw.store().SetFloat("incrementSpeed", *s.incrementScale);
  Build();
  EXPECT_FLOAT_EQ(movement->dragspeed, 1.4f * s.expectedDrag);
  EXPECT_FLOAT_EQ(movement->dragIncrementSpeed, 25 * s.expectedIncrement);
  EXPECT_FLOAT_EQ(other->drag, 3 * s.expectedDrag);
  EXPECT_FLOAT_EQ(other->increment, 0.5f * s.expectedIncrement);

  // A slider moved during the level scales the tuned speeds, not the ones in force.
  sensitivity->ApplyDragSpeed(0.5f);
  sensitivity->ApplyIncrementSpeed(2);
  // In the BothStored row 2.8 is in force by now, so scaling that would give 1.4 instead of 1.4 *
  // 0.5 = 0.7.
  EXPECT_FLOAT_EQ(movement->dragspeed, 0.7f);
  EXPECT_FLOAT_EQ(other->increment, 1);
}

// A scale counts from 0.5 to 2 with both ends included; anything outside, NaN and infinity too,
// leaves the tuned speed as it is. DragOnly shows that one missing key does not cancel the other.
const Stored kStored[] = {
    {"NothingStored", std::nullopt, std::nullopt, 1, 1},
    {"BothStored", 2.0f, 0.5f, 2, 0.5f},
    {"DragOnly", 0.75f, std::nullopt, 0.75f, 1},
    {"ZeroWouldFreezeTheSteering", 0.0f, -1.0f, 1, 1},
    {"HugeWouldThrowTheRunner", 1e6f, 50.0f, 1, 1},
    {"BeyondTheSliders", 2.01f, 0.49f, 1, 1},
    {"AtTheSlidersEnds", 0.5f, 2.0f, 0.5f, 2},
    {"NotANumber", std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1, 1},
};

INSTANTIATE_TEST_SUITE_P(Stores, SteeringAtLevelStart, ::testing::ValuesIn(kStored),
                         [](const auto& info) { return std::string(info.param.name); });

// The same drag carries the runner twice as far at twice the steering.
TEST(SteeringSweep, TheSameDragSweepsFurtherAtAHigherScale) {
  auto sweep = [](std::optional<float> scale) {
    TestWorld tw;
    GameSettings tuning;
    tw->CreateObject("Settings").AddComponent<Settings>()._settings = &tuning;
    auto& level = tw->CreateObject("LevelManager").AddComponent<LevelManager>();
    if (scale) tw.store().SetFloat("dragSpeed", *scale);
    GameObject& runner = tw->CreateObject("Runner");
    auto& body = runner.AddComponent<Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& movement = runner.AddComponent<PlayerMovement>();
    movement.dragspeed = 1.4f;
    movement.dragIncrementSpeed = 25;
    movement.movementSpeed = 10;
    runner.AddComponent<SteeringSensitivity>();
    tw.Step();
    tw.Tap();
    tw.Step();
    level.state = LevelState::Playing;
    tw.pointer().Down({200, 300});
    tw.Step();
    // Sixty pixels in small moves keep the runs clear of the limits: by the arithmetic of the
    // player movement tests, 60 / 540 * 10 * 1.4 * 5 / 6 is about 1.3 units, and twice that is
    // still inside the lane edge at 2.9.
    for (int i = 1; i <= 12; ++i) {
      tw.pointer().Move({200 + 5.0f * i, 300});
      tw.Step();
    }
    return runner.transform().position().x;
  };
  const float tuned = sweep(std::nullopt);
  // Without this floor a runner that never moved would pass both ratios below, since twice 0 is 0.
  EXPECT_GT(tuned, 0.3f);
  EXPECT_NEAR(sweep(2.0f), 2 * tuned, 0.05f);
  EXPECT_NEAR(sweep(0.5f), 0.5f * tuned, 0.05f);
}

}  // namespace
}  // namespace sr
