#pragma once

#include <vector>

#include "game/runner/steering_controls.h"
#include "platform/core/level_event.h"
#include "platform/core/world.h"

namespace sr {

class Animator;
class Rigidbody;

// The rigid-body runner: sets off on a rightward drag once the level is playing, runs along
// world +z once per physics tick and is steered by the drag inside its lane.
class PlayerMovement : public Component, public SteeringControls {
 public:
  PlayerMovement() = default;

  Ref<Rigidbody> rb;
  float dragspeed = 0;           // world units of steering per unit of the drag axis
  float dragIncrementSpeed = 0;  // world units per second the steering may follow the drag
  float movementSpeed = 0;       // world units per second
  float startMovementSpeed = 0;  // movementSpeed on the first frame
  float touchPosX = 0;           // the world x the runner is steered to
  bool isHolding = false;
  bool lockDragging = false;
  bool isStopped = true;
  float currentPlatformLimit = 2.9f;  // half-width of the lane, world units
  LevelEvent StartedMovingEvent;
  std::vector<Ref<Animator>> animators;

  float DragSpeed() const override { return dragspeed; }
  float IncrementSpeed() const override { return dragIncrementSpeed; }
  void SetDragSpeed(float newValue) override { dragspeed = newValue; }
  void SetIncrementSpeed(float newValue) override { dragIncrementSpeed = newValue; }

  void LockDragging(bool targetBool);
  void LockMovement() { isStopped = true; }
  // The stumble after hitting something; the caller runs it.
  Sequence ObstacleCollisionImpact();

 protected:
  void OnFirstFrame() override;
  void OnTick() override { GetInput(); }
  void OnPhysicsTick() override { HandleMovement(); }

 private:
  void FindComponents();
  void GetInput();
  // Adds this frame's drag and time to what the next physics tick steers by, once per frame.
  void GatherDrag();
  // The drag axis one physics tick steers by.
  float TickDrag();
  void HandleMovement();
  void StartMoving();
  void OnGameLost();
  void OnGameWon();
  Tween& TweenSpeed(float end, float seconds);

  float dragSinceTick_ = 0;          // drag axis gathered since the last physics tick
  float secondsSinceTick_ = 0;       // game time the drag was gathered over
  float tickDragPerSecond_ = 0;      // drag axis per second the ticks of this frame steer by
  std::int64_t gatheredFrame_ = -1;  // the last frame whose drag has been gathered
};

}  // namespace sr
