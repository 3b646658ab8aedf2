#include "content/game/runner.h"

#include "content/stacks/stack_templates.h"
#include "game/runner/model_controller.h"
#include "game/runner/obstacle_knockout.h"
#include "game/runner/player_movement.h"
#include "game/runner/ragdoll_controller.h"
#include "game/stacks/stack_controller.h"
#include "game/stacks/stack_manager.h"
#include "platform/anim/animator.h"
#include "platform/anim/figure.h"
#include "platform/anim/ragdoll_rig.h"
#include "platform/core/layers.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

namespace sr {

GameObject& BuildRunnerModel(GameObject& runner) {
  World& world = runner.world();
  GameObject& model = world.CreateObject("Model", &runner.transform());
  const FigureStyle style{.shirt = {0.98f, 0.36f, 0.32f, 1}};
  BuildFigure(model, style);
  AddRagdollRig(model, style.height);
  model.AddComponent<Animator>();
  model.AddComponent<ModelController>();
  model.AddComponent<RagdollController>();
  return model;
}

GameObject& BuildRunner(World& world) {
  GameObject& runner = world.CreateObject("Runner");
  runner.SetTag("Player");
  runner.SetLayer(kPlayerLayer);
  Rigidbody& body = runner.AddComponent<Rigidbody>();
  body.isKinematic = true;
  body.useGravity = false;
  BoxCollider& trigger = runner.AddComponent<BoxCollider>();
  trigger.isTrigger = true;
  trigger.center = {0, 1, 0};
  trigger.size = {1.2f, 2, 1};

  GameObject& model = BuildRunnerModel(runner);
  // The hand stacks ride on the hands but belong to the runner, not to the rig: a limp
  // figure's bodies and colliders are the figure's own.
  auto handStack = [&](const char* name, const char* anchor) -> StackController& {
    GameObject& stackObject = world.CreateObject(name, &runner.transform());
    Transform* hand = model.transform().FindDescendant(anchor);
    return AddHandStack(stackObject, hand ? hand->gameObject() : model, kStartPlatesPerHand);
  };
  StackController& right = handStack("Right Stack", "HandR");
  StackController& left = handStack("Left Stack", "HandL");
  right.SetTraceName("right");
  left.SetTraceName("left");

  StackManager& rules = runner.AddComponent<StackManager>();
  rules.rightStack = right;
  rules.leftStack = left;
  rules.plateTemplates = PlateTemplates();

  ObstacleKnockout& knockout = runner.AddComponent<ObstacleKnockout>();
  knockout.rules = rules;
  knockout.ragdoll = model.GetComponent<RagdollController>();

  PlayerMovement& movement = runner.AddComponent<PlayerMovement>();
  // Half a screen of swipe spans the 5.8-unit lane, on any screen (the drag axis is
  // measured in screen widths): 5 axis units x 1.4 x 50/60 ticks per frame.
  movement.dragspeed = 1.4f;
  movement.dragIncrementSpeed = 25;
  movement.movementSpeed = 12;
  return runner;
}

}  // namespace sr
