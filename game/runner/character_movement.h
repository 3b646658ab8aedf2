#pragma once

#include <string>
#include <vector>

#include "game/runner/steering_controls.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/level_event.h"
#include "platform/core/math.h"

namespace sr {

class Animator;
class CharacterController;
class ModelController;
class StackController;
class TrailRenderer;

// The character-controller runner: while the level is playing it runs along world +z,
// slides sideways with a speed that follows the drag, falls under its own gravity and, over
// a gap in the ground, drops one plate of its hand every `gapDropPeriod`. Jump impacts throw
// it; its own touch of the level end wins the level. It sets off running ("Run") in the first
// frame of play.
class CharacterMovement : public Component, public SteeringControls {
 public:
  Ref<TrailRenderer> trail;        // hidden while over a gap
  float dragspeed = 0;             // sideways world units per second per unit of the drag axis
  float dragIncrementSpeed = 0;    // most the sideways speed changes in one frame, units/s
  float forwardSpeed = 0;          // world units per second along +z
  float gapDropPeriod = 0;         // seconds between two plates lost over a gap
  float platformLimits = 0;        // half-width of the lane, world units
  float gravity = 0;               // fall of the vertical speed per second while airborne
  float currentGravity = 0;        // vertical speed from gravity, units/s (negative is down)
  float constantGravity = 0;       // vertical speed while grounded, units/s
  float maxGravity = 0;            // the lowest speed gravity drives toward now, units/s
  Vec3 currentVelocity{0, 0, 0};   // this frame's, world units per second
  Vec3 currentMovementVector{0, 0, 0};  // this frame's displacement, world units
  Vec3 impact{0, 0, 0};            // extra velocity from impacts, units/s; decays every frame
  bool isGrounded = false;
  bool isOnGap = false;
  float getAxisHorizontal = 0;     // the drag axis this frame
  float horizontalVelocity = 0;    // sideways speed, units/s
  float startMaxGravity = 0;       // maxGravity on the first frame
  Ref<CharacterController> capsuleController;
  Ref<ModelController> modelController;
  Ref<StackController> stackController;  // the hand a gap takes plates from
  double lastDropTime = 0;         // clock time of the last gap drop, seconds
  LevelEvent StartedMovingEvent;
  std::vector<Ref<Animator>> animators;  // the runner's own and its figure's, found on creation

  // Sensitivity, for the settings sliders.
  float DragSpeed() const override { return dragspeed; }
  float IncrementSpeed() const override { return dragIncrementSpeed; }
  void SetDragSpeed(float newValue) override { dragspeed = newValue; }
  void SetIncrementSpeed(float newValue) override { dragIncrementSpeed = newValue; }
  // A hop with the stacks ("StackyJump") and a ramp jump ("RampJump"): the runner is thrown
  // along `direction` with `force` world units per second.
  void AddImpact(Vec3 direction, float force);
  void AddRampImpact(Vec3 direction, float force);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnTick() override;
  void OnTriggerContact(Collider& other) override;

 private:
  void SetOff();
  void ReadGround();
  bool ProbeGap() const;
  void EnterGap();
  void LeaveGap();
  void ApplyGravity();
  void Move();
  void DropOverGap();
  void ShowTrail();
  void HideTrail();
  void Launch(Vec3 direction, float force, const std::string& trigger);
  // A win and a loss alike leave the runner where it is, colliding with nothing.
  void OnGameWon() { Freeze(); }
  void OnGameLost() { Freeze(); }
  void Freeze();

  bool setOff_ = false;
};

}  // namespace sr
