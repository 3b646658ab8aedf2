#pragma once

#include <array>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sr {

// Shake by stress (trauma): each stress adds to a trauma level in [0, 1] that runs down at a
// steady rate; the shake is trauma squared times smooth noise, so small knocks barely move
// the view and big ones rattle it. Applied as an offset of its object's local position and
// rotation in the late tick and taken back once the frame is drawn, so everything else only
// ever sees the unshaken placement and no drift builds up. On an object that another
// component moves in its late tick, add the shake after that component (late ticks run in
// creation order), or put the shake on a child.
class CameraShake : public Component {
 public:
  // Adds `amount` to the trauma, which stays within [0, 1].
  void InduceStress(float amount);
  float trauma() const { return trauma_; }

  // The offset and rotation applied in this frame's late tick.
  Vec3 currentOffset() const { return offset_; }
  Vec3 currentAngles() const { return angles_; }

  Vec3 maximumTranslationShake{0.4f, 0.4f, 0.2f};  // world units at trauma 1
  Vec3 maximumAngularShake{2, 2, 3};               // degrees about x, y, z at trauma 1
  float frequency = 25;                            // noise cycles per second
  float traumaExponent = 2;
  float recoverySpeed = 1.5f;  // trauma lost per second of game time

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnLateTick() override;
  void OnDisable() override;

 private:
  Sequence TakeBackEachFrame();
  void TakeBack();

  SequenceId takeBack_ = 0;
  float trauma_ = 0;
  float noiseTime_ = 0;  // seconds of noise played
  std::array<float, 6> seeds_{};
  Vec3 offset_{0, 0, 0};
  Vec3 angles_{0, 0, 0};
  bool applied_ = false;
  Vec3 basePosition_{0, 0, 0};
  Quat baseRotation_{1, 0, 0, 0};
  Vec3 writtenPosition_{0, 0, 0};
  Quat writtenRotation_{1, 0, 0, 0};
};

}  // namespace sr
