#include "platform/anim/camera_shake.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "anim_world.h"
#include "platform/testing/case_name.h"

namespace sr {
namespace {

using testing::AngleBetween;
using testing::AnimWorld;

struct StressCase {
  std::vector<float> amounts;
  float trauma;
};
std::ostream& operator<<(std::ostream& os, const StressCase& c) {
  os << "stress";
  for (float a : c.amounts) os << ' ' << a;
  return os << " -> " << c.trauma;
}

class Stress : public ::testing::TestWithParam<StressCase> {};

TEST_P(Stress, TraumaAddsUpWithinZeroAndOne) {
  AnimWorld w;
  CameraShake& shake = w->CreateObject("Camera").AddComponent<CameraShake>();
  for (float a : GetParam().amounts) shake.InduceStress(a);
  EXPECT_FLOAT_EQ(shake.trauma(), GetParam().trauma);
}

INSTANTIATE_TEST_SUITE_P(Amounts, Stress,
                         ::testing::Values(StressCase{{2}, 1}, StressCase{{-1}, 0},
                                           StressCase{{0.3f, 0.3f}, 0.6f},
                                           StressCase{{0.8f, 0.5f}, 1},
                                           StressCase{{0.5f, -0.2f}, 0.3f}),
                         PrintedCaseName());

// Sees the object where the renderer does: after the late ticks, before the frame ends.
class DrawProbe : public System {
 public:
  explicit DrawProbe(Transform& t) : t_(t) {}
  void Draw() override { drawn.push_back(t_.localPosition()); }
  std::vector<Vec3> drawn;

 private:
  Transform& t_;
};

// Largest shake seen by the renderer over a second, with the trauma held.
float PeakOffset(float stress) {
  AnimWorld w;
  GameObject& camera = w->CreateObject("Camera");
  camera.transform().SetLocalPosition({1, 2, 3});
  CameraShake& shake = camera.AddComponent<CameraShake>();
  shake.recoverySpeed = 0;
  shake.InduceStress(stress);
  DrawProbe probe(camera.transform());
  w->AddSystem(probe);
  w.Step(60);
  float peak = 0;
  for (Vec3 p : probe.drawn) peak = std::max(peak, glm::length(p - Vec3(1, 2, 3)));
  return peak;
}

TEST(CameraShake, AmplitudeGrowsWithTheSquareOfTheStress) {
  const float full = PeakOffset(1);
  EXPECT_GT(full, 0.1f);
  EXPECT_LT(full, glm::length(CameraShake{}.maximumTranslationShake) + 1e-4f);
  EXPECT_NEAR(PeakOffset(0.5f), full * 0.25f, full * 0.01f);
  EXPECT_NEAR(PeakOffset(0.25f), full * 0.0625f, full * 0.01f);
  EXPECT_EQ(PeakOffset(0), 0);
}

TEST(CameraShake, ShakeIsSmoothFromFrameToFrame) {
  AnimWorld w;
  GameObject& camera = w->CreateObject("Camera");
  CameraShake& shake = camera.AddComponent<CameraShake>();
  shake.recoverySpeed = 0;
  shake.frequency = 5;
  shake.InduceStress(1);
  DrawProbe probe(camera.transform());
  w->AddSystem(probe);
  w.Step(60);
  for (std::size_t i = 1; i < probe.drawn.size(); ++i)
    EXPECT_LT(glm::length(probe.drawn[i] - probe.drawn[i - 1]), 0.1f) << "frame " << i;
}

// Moves its object each frame tick, relative to where it is.
class Walker : public Component {
 protected:
  void OnTick() override {
    transform().SetLocalPosition(transform().localPosition() + Vec3(0, 0, 0.1f));
  }
};

// Eases its object toward a point in the late tick, as the camera rig does.
class Follower : public Component {
 protected:
  void OnLateTick() override {
    transform().SetLocalPosition(Lerp(transform().localPosition(), Vec3(0, 5, -8), 0.1f));
  }
};

enum class Mover { None, FrameTick, LateTickBeforeShake };
std::ostream& operator<<(std::ostream& os, Mover m) {
  return os << (m == Mover::None ? "still" : m == Mover::FrameTick ? "walker" : "follower");
}

class ShakeDrift : public ::testing::TestWithParam<Mover> {};

// The same object with and without a shake stays in step between frames, and in the end
// there is no trace of the shake at all.
TEST_P(ShakeDrift, DecaysToNothingAndLeavesNoDrift) {
  auto make = [](AnimWorld& w, bool shaking) -> GameObject& {
    GameObject& rig = w->CreateObject("Rig");
    rig.transform().SetPosition({0, 1, 0});
    GameObject& camera = w->CreateObject("Camera", &rig.transform());
    camera.transform().SetLocalPosition({0.5f, 2, -3});
    camera.transform().SetLocalEuler({20, 0, 0});
    if (GetParam() == Mover::FrameTick) camera.AddComponent<Walker>();
    if (GetParam() == Mover::LateTickBeforeShake) camera.AddComponent<Follower>();
    if (shaking) camera.AddComponent<CameraShake>().InduceStress(1);
    return camera;
  };
  AnimWorld shaken, calm;
  GameObject& a = make(shaken, true);
  GameObject& b = make(calm, false);
  CameraShake& shake = *a.GetComponent<CameraShake>();
  bool moved = false;
  for (int frame = 0; frame < 60; ++frame) {
    shaken.Step();
    calm.Step();
    moved = moved || glm::length(shake.currentOffset()) > 0.01f;
    ASSERT_EQ(a.transform().localPosition(), b.transform().localPosition()) << "frame " << frame;
    // Exact but for the last bit the transform's normalising of a set rotation may flip.
    ASSERT_LT(AngleBetween(a.transform().localRotation(), b.transform().localRotation()), 1e-3f)
        << "frame " << frame;
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(shake.trauma(), 0) << "1.5 trauma per second runs out within a second";
  EXPECT_EQ(shake.currentOffset(), Vec3(0));
  EXPECT_EQ(shake.currentAngles(), Vec3(0));
}

INSTANTIATE_TEST_SUITE_P(Movers, ShakeDrift,
                         ::testing::Values(Mover::None, Mover::FrameTick,
                                           Mover::LateTickBeforeShake),
                         PrintedCaseName());

TEST(CameraShake, SwitchingOffTakesTheShakeBack) {
  AnimWorld w;
  GameObject& camera = w->CreateObject("Camera");
  CameraShake& shake = camera.AddComponent<CameraShake>();
  shake.InduceStress(1);
  DrawProbe probe(camera.transform());
  w->AddSystem(probe);
  w.Step(3);
  ASSERT_NE(probe.drawn.back(), Vec3(0));
  // Switched off in a late tick, after the shake was applied this frame.
  struct Switch : Component {
    CameraShake* target = nullptr;
    void OnLateTick() override { target->SetEnabled(false); }
  };
  camera.AddComponent<Switch>().target = &shake;
  w.Step();
  EXPECT_EQ(probe.drawn.back(), Vec3(0));
  EXPECT_EQ(camera.transform().localRotation(), Quat(1, 0, 0, 0));
}

}  // namespace
}  // namespace sr
