#include "content/game/runner.h"

#include <algorithm>
#include <cmath>

#include "content/game/act_sounds.h"
#include "content/stacks/stack_templates.h"
#include "game/runner/character_movement.h"
#include "game/runner/gap_loss.h"
#include "game/runner/model_controller.h"
#include "game/runner/obstacle_knockout.h"
#include "game/runner/player_movement.h"
#include "game/runner/ragdoll_controller.h"
#include "game/stacks/stack_controller.h"
#include "game/stacks/stack_manager.h"
#include "platform/anim/animator.h"
#include "platform/anim/figure.h"
#include "platform/anim/pose.h"
#include "platform/anim/procedural_pose.h"
#include "platform/anim/ragdoll_rig.h"
#include "platform/core/layers.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/trail_renderer.h"

namespace sr {
namespace {

constexpr float kLaneHalfWidth = 2.9f;      // world units either side of the centre line
constexpr float kTriggerWidth = 1.2f;       // the rigid-body runner's touch, world units
constexpr float kCapsuleRadius = 0.5f;      // the character runner's, world units

// Before play begins a hand stack does not follow its hand, so it waits where the hand rests
// in the carry pose, as high above it as it will ride: nothing jumps when the runner sets off.
void RestAtHand(StackController& stack, Transform& model, const Transform& hand) {
  Pose carry;
  poses::Carry(0, carry);
  Quat authored[kJointCount];
  Transform* joints[kJointCount] = {};
  for (int i = 0; i < kJointCount; ++i) {
    joints[i] = model.FindDescendant(JointName(static_cast<Joint>(i)));
    if (!joints[i]) continue;
    authored[i] = joints[i]->localRotation();
    joints[i]->SetLocalRotation(authored[i] * carry.rotation[i]);
  }
  const Vec3 resting = hand.position() + kUp * (stack.plateHeight + 0.2f);
  for (int i = 0; i < kJointCount; ++i)
    if (joints[i]) joints[i]->SetLocalRotation(authored[i]);
  stack.transform().SetPosition(resting);
}

void AddBody(GameObject& runner) {
  Rigidbody& body = runner.AddComponent<Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
  BoxCollider& trigger = runner.AddComponent<BoxCollider>();
  trigger.isTrigger = true;
  trigger.center = {0, 1, 0};
  trigger.size = {kTriggerWidth, 2, 1};
}

void AddPlayerMovement(GameObject& runner) {
  PlayerMovement& movement = runner.AddComponent<PlayerMovement>();
  // Half a screen of swipe spans the 5.8-unit lane, on any screen (the drag axis is
  // measured in screen widths): 5 axis units x 1.4 x 50/60 ticks per frame.
  movement.dragspeed = 1.4f;
  movement.dragIncrementSpeed = 25;
  movement.movementSpeed = 12;
  movement.currentPlatformLimit = kLaneHalfWidth;
}

void AddCapsule(GameObject& runner) {
  CharacterController& capsule = runner.AddComponent<CharacterController>();
  capsule.radius = kCapsuleRadius;
  capsule.height = 2;
  capsule.center = {0, 1, 0};
}

void AddCharacterMovement(World& world, GameObject& runner, ModelController& model,
                          StackManager& rules) {
  GameObject& trailObject = world.CreateObject("Trail", &runner.transform());
  trailObject.transform().SetLocalPosition({0, 0.15f, 0});
  TrailRenderer& trail = trailObject.AddComponent<TrailRenderer>();
  trail.startWidth = 0.9f;
  trail.startColor = {1, 1, 1, 0.55f};

  CharacterMovement& movement = runner.AddComponent<CharacterMovement>();
  movement.trail = trail;
  movement.modelController = model;
  TuneCharacterMovement(movement);
  GapLoss& gapLoss = runner.AddComponent<GapLoss>();
  gapLoss.movement = movement;
  gapLoss.rules = rules;
}

}  // namespace

RunnerReach ReachOf(const GameObject& runner, float frameSeconds) {
  RunnerReach reach;
  if (const PlayerMovement* movement = runner.GetComponent<PlayerMovement>()) {
    // Steering follows the drag at a set speed across; the run goes on at its own.
    const float forward =
        movement->startMovementSpeed > 0 ? movement->startMovementSpeed : movement->movementSpeed;
    reach.laneHalfWidth = movement->currentPlatformLimit;
    reach.sideways = forward > 0 ? movement->dragIncrementSpeed / forward : 0;
    if (const BoxCollider* body = runner.GetComponent<BoxCollider>()) {
      const Vec3 scale = runner.transform().lossyScale();
      reach.runnerHalfWidth = body->size.x * scale.x / 2;
      reach.runnerHalfDepth = body->size.z * scale.z / 2;
    }
  } else if (const CharacterMovement* character = runner.GetComponent<CharacterMovement>()) {
    // The sideways speed follows the drag by a step a frame, with no limit but the lane: the
    // fastest it gets is what a steady push from one edge to the other builds.
    reach.laneHalfWidth = character->platformLimits;
    const float push = frameSeconds > 0 ? character->dragIncrementSpeed / frameSeconds : 0;
    const float fastest = std::sqrt(std::max(0.0f, 4 * push * reach.laneHalfWidth));
    reach.sideways = character->forwardSpeed > 0 ? fastest / character->forwardSpeed : 0;
    if (const CharacterController* body = runner.GetComponent<CharacterController>())
      reach.runnerHalfWidth = reach.runnerHalfDepth = body->radius;
  }
  return reach;
}

void TuneCharacterMovement(CharacterMovement& movement) {
  // A swipe of half the screen in half a second crosses the lane; the speed follows the
  // finger within a few frames.
  movement.dragspeed = 70;
  movement.dragIncrementSpeed = 4;
  movement.forwardSpeed = 14;
  movement.gapDropPeriod = 0.06f;
  movement.platformLimits = kLaneHalfWidth;
  movement.gravity = 20;
  movement.constantGravity = -3;
  movement.maxGravity = -25;
}

GameObject& BuildRunnerModel(GameObject& runner) {
  World& world = runner.world();
  GameObject& model = world.CreateObject("Model", &runner.transform());
  const FigureStyle style{.shirt = {0.98f, 0.36f, 0.32f, 1}};
  BuildFigure(model, style);
  AddRagdollRig(model, style.height);
  return model;
}

void AnimateRunnerModel(GameObject& model) {
  model.AddComponent<Animator>();
  model.AddComponent<ModelController>();
  model.AddComponent<RagdollController>();
}

GameObject& BuildRunner(World& world, RunnerKind kind) {
  GameObject& runner = world.CreateObject("Runner");
  runner.SetTag("Player");
  runner.SetLayer(kPlayerLayer);
  if (kind == RunnerKind::RigidBody) AddBody(runner);
  else AddCapsule(runner);

  GameObject& model = BuildRunnerModel(runner);
  // The hand stacks ride on the hands but belong to the runner, not to the rig: a limp
  // figure's bodies and colliders are the figure's own.
  auto handStack = [&](const char* name, const char* anchor) -> StackController& {
    GameObject& stackObject = world.CreateObject(name, &runner.transform());
    Transform* hand = model.transform().FindDescendant(anchor);
    StackController& stack =
        AddHandStack(stackObject, hand ? hand->gameObject() : model, kStartPlatesPerHand);
    if (hand) RestAtHand(stack, model.transform(), *hand);
    return stack;
  };
  StackController& right = handStack("Right Stack", "HandR");
  StackController& left = handStack("Left Stack", "HandL");
  // Animated after the stacks take their hands' places, each frame the stacks find the hands
  // where they were last drawn, with the late tick's jump lift still on them: the animator
  // puts the figure back down before the next lift.
  AnimateRunnerModel(model);
  right.SetTraceName("right");
  left.SetTraceName("left");

  // Before the rules, so it meets each contact just before they do.
  ActSounds& sounds = runner.AddComponent<ActSounds>();
  StackManager& rules = runner.AddComponent<StackManager>();
  sounds.rules = rules;
  rules.rightStack = right;
  rules.leftStack = left;
  rules.plateTemplates = PlateTemplates();

  ObstacleKnockout& knockout = runner.AddComponent<ObstacleKnockout>();
  knockout.rules = rules;
  knockout.ragdoll = model.GetComponent<RagdollController>();

  if (kind == RunnerKind::RigidBody) AddPlayerMovement(runner);
  else AddCharacterMovement(world, runner, *model.GetComponent<ModelController>(), rules);
  return runner;
}

}  // namespace sr
