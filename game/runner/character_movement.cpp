/*
 * Moves the runner once a frame from steering, its own gravity and decaying impacts. Each tick
 * reads the ground first, because gravity and the gap drops both act on isGrounded and isOnGap;
 * during play it then applies gravity, moves, and drops a plate if one is due. Launches come from
 * outside the tick: they only change currentGravity and impact, which the next ticks turn into
 * motion. The win and loss events end in Freeze.
 */
#include "game/runner/character_movement.h"

#include "game/flow/level_manager.h"
#include "game/runner/model_controller.h"
#include "game/stacks/stack_controller.h"
#include "platform/anim/animator.h"
#include "platform/core/layers.h"
#include "platform/core/world.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_world.h"
#include "platform/render/trail_renderer.h"

namespace sr {
namespace {

constexpr float kProbeLift = 0.1f;      // world units above the feet the gap probe starts
constexpr float kProbeLength = 0.2f;    // world units it reaches down
constexpr float kImpactGravityFloor = -10;  // units/s: a thrown runner falls no faster
constexpr float kImpactDecay = 5;       // per second
constexpr float kModelHop = 0.3f;       // the model's lift on a jump

}  // namespace

void CharacterMovement::OnCreate() {
  capsuleController = Ref<CharacterController>(gameObject().GetComponent<CharacterController>());
  stackController = Ref<StackController>(gameObject().GetComponentInChildren<StackController>());
  std::vector<Animator*> found;
  gameObject().GetComponentsInChildren(found, true);
  for (Animator* animator : found) animators.emplace_back(animator);
}

void CharacterMovement::OnFirstFrame() {
  // ApplyGravity overwrites maxGravity during a throw, so the authored value is kept here to be
  // put back.
  startMaxGravity = maxGravity;
  LevelManager& level = LevelManager::Instance();
  level.GameWonEvent().AddListener(*this, [this] { OnGameWon(); });
  level.GameLostEvent().AddListener(*this, [this] { OnGameLost(); });
}

void CharacterMovement::OnTick() {
  ReadGround();
  const LevelState state = LevelManager::Instance().state();
  if (state == LevelState::Playing) {
    if (!setOff_) SetOff();
    ApplyGravity();
    Move();
    if (isOnGap) DropOverGap();
  } else if (state == LevelState::Won) {
    // Freeze zeroes this vector on the win event, so the step then covers no distance. After a
    // loss no step is made.
    if (CharacterController* controller = capsuleController.get())
      controller->Move(currentMovementVector);
  }
}

void CharacterMovement::SetOff() {
  setOff_ = true;
  // The figure's model listens for a start of the game that never comes: the runner tells
  // its animators itself, as the rigid-body runner does.
  for (const Ref<Animator>& animator : animators)
    if (Animator* a = animator.get()) a->SetTrigger("Run");
  StartedMovingEvent.Raise();
}

void CharacterMovement::ReadGround() {
  const CharacterController* controller = capsuleController.get();
  isGrounded = controller && controller->isGrounded();
  // In the air the runner is never over a gap.
  const bool overGap = isGrounded && ProbeGap();
  // isOnGap still holds the last frame's answer here, so each call runs once per crossing. Jumping
  // off a gap counts as leaving it.
  if (overGap && !isOnGap) EnterGap();
  else if (!overGap && isOnGap) LeaveGap();
  isOnGap = overGap;
}

// The ray starts 0.1 above the feet and is 0.2 long, so it finds a gap surface down to 0.1 below
// them. Without a physics service there is no gap.
bool CharacterMovement::ProbeGap() const {
  const PhysicsWorld* physics = world().Service<PhysicsWorld>();
  return physics && physics->Raycast(transform().position() + kUp * kProbeLift, -kUp,
                                     kProbeLength, LayerMask(kGapLayer));
}

void CharacterMovement::EnterGap() {
  HideTrail();
  // The first plate is due at once.
  lastDropTime = world().time().time() - gapDropPeriod;
  const Vec3 at = transform().position();
  world().trace().Emit("gap_entered", {{"x", at.x}, {"z", at.z}});
}

void CharacterMovement::LeaveGap() {
  ShowTrail();
  world().trace().Emit("gap_left", {{"z", transform().position().z}});
}

void CharacterMovement::ApplyGravity() {
  if (isGrounded) {
    // If the controller still reports ground on the tick after a launch, this replaces the
    // launch's zero, and impact.y alone has to lift the runner.
    currentGravity = constantGravity;
    maxGravity = startMaxGravity;
    return;
  }
  maxGravity = glm::length(impact) > 1 ? kImpactGravityFloor : startMaxGravity;
  // No clamp: the last step may pass the floor.
  if (currentGravity > maxGravity) currentGravity -= gravity * world().time().deltaTime();
}

void CharacterMovement::Move() {
  const Input& input = world().input();
  getAxisHorizontal = input.Axis("Mouse X");
  // Letting go stops the sideways slide at once, while a drag builds up by at most
  // dragIncrementSpeed a frame: toward a target of 5 with a step of 2, the speed goes 2, 4, 5.
  if (input.PointerWentDown() || !input.PointerHeld())
    horizontalVelocity = 0;
  else
    horizontalVelocity =
        StepToward(horizontalVelocity, getAxisHorizontal * dragspeed, dragIncrementSpeed);

  // Only outward motion stops at an edge; x itself is not clamped.
  const float x = transform().position().x;
  const float axis = input.Axis("Mouse X");
  if (x >= platformLimits && axis > 0)
    horizontalVelocity = 0;
  else if (x <= -platformLimits && axis < 0)
    horizontalVelocity = 0;

  const float dt = world().time().deltaTime();
  currentVelocity = {horizontalVelocity + impact.x, currentGravity + impact.y,
                     forwardSpeed + impact.z};
  currentMovementVector = currentVelocity * dt;
  if (CharacterController* controller = capsuleController.get())
    controller->Move(currentMovementVector);
  // Fades after the move, so a launch acts at full strength in its first step. At 0.02 s a frame a
  // tenth goes each time: 10, 9, 8.1.
  impact = Lerp(impact, Vec3(0), kImpactDecay * dt);
}

// Loses at most one plate a frame. The wait restarts from now, not from when the plate was due, so
// a long frame is not made up for with extra plates.
void CharacterMovement::DropOverGap() {
  const double now = world().time().time();
  if (now - lastDropTime < gapDropPeriod) return;
  if (StackController* hand = stackController.get()) {
    world().trace().Emit("gap_drop", {{"plates", static_cast<int>(hand->plates.size())}});
    hand->Pop(DropType::Gap);
  }
  lastDropTime = now;
}

void CharacterMovement::ShowTrail() {
  if (TrailRenderer* t = trail.get()) {
    // Cleared while still hidden, so that no streak joins the place where the trail stopped to the
    // place where it returns.
    t->Clear();
    t->SetEnabled(true);
  }
}

void CharacterMovement::HideTrail() {
  if (TrailRenderer* t = trail.get()) t->SetEnabled(false);
}

void CharacterMovement::AddImpact(Vec3 direction, float force) {
  Launch(direction, force, "StackyJump");
}

void CharacterMovement::AddRampImpact(Vec3 direction, float force) {
  Launch(direction, force, "RampJump");
}

// The direction is scaled to length 1, so force alone sets the speed: (0, 3, 4) with force 10 adds
// (0, 6, 8). A zero direction adds no speed and avoids dividing by zero, but the model still hops.
// Launches close together add up.
void CharacterMovement::Launch(Vec3 direction, float force, const std::string& trigger) {
  const float length = glm::length(direction);
  const Vec3 d = length > 0 ? direction / length : Vec3(0);
  currentGravity = 0;
  if (ModelController* model = modelController.get()) model->AddImpact(kModelHop, trigger);
  impact += d * force;
  world().trace().Emit("impact", {{"trigger", trigger}, {"force", force}});
}

void CharacterMovement::Freeze() {
  currentMovementVector = Vec3(0);
  if (CharacterController* controller = capsuleController.get())
    controller->detectCollisions = false;
}

void CharacterMovement::OnTriggerContact(Collider& other) {
  if (other.CompareTag("LevelEnd")) LevelManager::Instance().WinGame();
}

}  // namespace sr
