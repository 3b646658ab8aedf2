#include "game/stacks/plate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "game/flow/extension_methods.h"
#include "game/flow/level_manager.h"
#include "game/flow/settings.h"
#include "game/stacks/stack_controller.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"

namespace sr {

namespace {

constexpr float kLooseSeconds = 2.0f;  // a loose plate lies on the track this long
constexpr float kShrinkSeconds = 0.3f;  // and shrinks away over the last of it
constexpr float kOutOfSight = -2.0f;   // world height under the floor's slab
// The most a carried stack leans from its hand: tan 30°, sideways units per unit of height.
// The sway's lag still bends the stack, but a quick swipe no longer lays it nearly flat.
constexpr float kMostLeanSlope = 0.577f;

}  // namespace

float SwayRate(float d) {
  return std::pow(Clamp(d, 1.0f, 10000.0f) + 9.0f, 1.2f) * 0.19f;
}

void Plate::OnFirstFrame() {
  LevelManager& level = LevelManager::Instance();
  level.GameWonEvent().AddListener(*this, [this] { OnGameWon(); });
  level.LevelEndEnteredEvent().AddListener(*this, [this] { OnGameWon(); });
  // A plate let go before its first frame is already falling.
  if (Rigidbody* body = rb.get(); body && !loose_) {
    body->useGravity = false;
    body->isKinematic = true;
  }
  currentX = transform().position().x;
}

void Plate::OnTick() {
  if (loose_) {
    GoOutOfSightInTime();
    return;
  }
  if (!inStack) return;
  const GameSettings* tuning = Settings::s;
  if (tuning && tuning->rainbowStack) PaintToRainbowColors();
}

void Plate::OnLateTick() {
  if (inStack) MoveToLocalTarget();
}

void Plate::PaintToRainbowColors() {
  const StackController* stack = stackController.get();
  if (!stack || (positionInStack == paintedIndex_ && stack->stackCount == paintedCount_)) return;
  MeshRenderer* renderer = meshRenderer.get();
  if (!renderer) return;
  paintedIndex_ = positionInStack;
  paintedCount_ = stack->stackCount;
  // A hand that has not counted this plate yet has no place on the gradient: the plate takes
  // the bottom's red. A table plate above its hand's count wraps round the hue circle.
  const float hue = stack->stackCount > 0
                        ? ExtensionMethods::Remap(static_cast<float>(positionInStack), 0,
                                                  static_cast<float>(stack->stackCount), 0, 1)
                        : 0.0f;
  renderer->material().SetColor(HsvToRgb(hue, 0.8f, 0.9f));
}

void Plate::MoveToLocalTarget() {
  const StackController* stack = stackController.get();
  if (!stack) return;
  const int d = std::abs(stack->stackCount - positionInStack);
  if (d != swayDistance_) {
    swayDistance_ = d;
    swayRate_ = SwayRate(static_cast<float>(d));
  }
  currentX = Lerp(currentX, targetWorldPos.x, swayRate_ * world().time().deltaTime());
  // Held within the lean's cone over the hand, the plate counted from the hand up.
  const float reach = kMostLeanSlope * stack->separation * static_cast<float>(positionInStack + 1);
  currentX = Clamp(currentX, targetWorldPos.x - reach, targetWorldPos.x + reach);
  transform().SetPosition({currentX, targetWorldPos.y, targetWorldPos.z});
}

void Plate::OnGameWon() {
  Rigidbody* body = rb.get();
  if (!body) return;
  Random& random = world().random();
  const float x = random.Range(-1.0f, 1.0f);
  const float y = random.Range(-1.0f, 1.0f);
  const float z = random.Range(-1.0f, 1.0f);
  // A held plate is put back at its slot every late tick, so it would not move anyway: it
  // stays out of the simulation, which a thousand falling bodies in one column would swamp.
  // Its draws are still made, so the random source goes on exactly as before.
  // A loose plate is already on its way down and is not thrown a second time; it still
  // makes its draws, as it did when it lay where it was dropped.
  if (inStack || loose_) return;
  FallFreely(*body);
  const Vec3 scatter{x, y, z};
  // All three draws at 0 have no direction; the throw then goes straight forward.
  const float length = glm::length(scatter);
  const Vec3 r = length > 0 ? scatter / length : Vec3{0, 0, 0};
  body->AddForce((r + Vec3{0, 0, 2}) * 250.0f, ForceMode::Force);
}

void Plate::FallFreely(Rigidbody& body) {
  body.isKinematic = false;
  body.useGravity = true;
}

void Plate::SetPlateAbove(const Plate* above) {
  if (MeshRenderer* renderer = meshRenderer.get())
    renderer->cover.by = above ? above->meshRenderer : Ref<MeshRenderer>();
}

void Plate::Drop(Vec3 pos, Vec3 lookDir, bool isGap) {
  SetPlateAbove(nullptr);
  transform().SetPosition(pos);
  transform().SetRotation(LookRotation(lookDir, kUp));
  inStack = false;
  if (Collider* collider = modelCollider.get()) collider->isTrigger = true;
  if (isGap) ShowPlacementSparkle();
}

void Plate::ShowPlacementSparkle() {
  if (GameObject* shown = placementParticles.get()) {
    shown->SetActive(true);
    return;
  }
  if (placementSparkle && *placementSparkle)
    placementParticles = Ref<GameObject>(world().Instantiate(*placementSparkle, &transform()));
}

void Plate::FallLoose(Vec3 kick, bool throughTheFloor) {
  SetPlateAbove(nullptr);
  inStack = false;
  loose_ = true;
  looseUntil_ = world().time().time() + kLooseSeconds;
  // Out of the hand's hierarchy, the runner no longer carries it along.
  transform().SetParent(nullptr, true);
  if (Collider* collider = modelCollider.get()) {
    // Solid, it lands on the track; as one of a crowd it meets nothing but the still world.
    collider->isTrigger = false;
    collider->SetEnabled(!throughTheFloor);
  }
  if (Rigidbody* body = rb.get()) {
    FallFreely(*body);
    body->AddForce(kick, ForceMode::VelocityChange);
  }
  if (const MeshRenderer* renderer = meshRenderer.get())
    looseModelScale_ = renderer->transform().localScale();
}

void Plate::GoOutOfSightInTime() {
  // Switched off rather than destroyed, it is gone from the picture and the physics but
  // still hears the win, so the game's random draws there stay as they were.
  const double left = looseUntil_ - world().time().time();
  if (left <= 0 || transform().position().y < kOutOfSight) {
    gameObject().SetActive(false);
    return;
  }
  // Only the model shrinks: the body keeps its shape, so the physics has nothing to rebuild.
  if (left < kShrinkSeconds)
    if (MeshRenderer* renderer = meshRenderer.get())
      renderer->transform().SetLocalScale(looseModelScale_ *
                                          static_cast<float>(left / kShrinkSeconds));
}

namespace {

void AssignSlotsFrom(std::size_t first, const std::vector<Ref<Plate>>& plates, Vec3 base,
                     float separation) {
  for (std::size_t i = first; i < plates.size(); ++i) {
    Plate* plate = plates[i].get();
    if (!plate) continue;
    const float height = separation * static_cast<float>(i);
    plate->targetLocalPos = {0, height, 0};
    plate->targetWorldPos = base + Vec3{0, height, 0};
    plate->positionInStack = static_cast<int>(i);
  }
}

// Whether the plate at `index` has the slot the pile would give it.
bool HasSlot(const Plate* plate, std::size_t index, Vec3 base, float separation) {
  if (!plate) return true;
  const float height = separation * static_cast<float>(index);
  return plate->positionInStack == static_cast<int>(index) &&
         plate->targetWorldPos == base + Vec3{0, height, 0};
}

}  // namespace

void AssignSlots(const std::vector<Ref<Plate>>& plates, Vec3 base, float separation) {
  AssignSlotsFrom(0, plates, base, separation);
}

void PileSlots::Assign(const std::vector<Ref<Plate>>& plates, Vec3 base, float separation) {
  std::size_t first = std::min(assigned_, plates.size());
  // A moved base moves every slot; a top that is not where the pile put it means the list
  // was changed some other way than at its top.
  if (base != base_ || separation != separation_ ||
      (first > 0 && !HasSlot(plates[first - 1].get(), first - 1, base, separation)))
    first = 0;
  AssignSlotsFrom(first, plates, base, separation);
  assigned_ = plates.size();
  base_ = base;
  separation_ = separation;
}

}  // namespace sr
