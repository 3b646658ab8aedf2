/*
 * Turns the runner's trigger contacts into plate changes. A contact is sorted by its tag; a gate,
 * bar table or obstacle then picks a hand by the counts of the last tick, the lower one for gains
 * and the higher for losses, and is marked used so that it counts once. Gate and bar changes play
 * out as sequences over later frames, beside flying plates that are show only and never join a
 * hand's list. Obstacles take their plates on the spot. The total of both hands drives the camera
 * and, at zero during play, loses the level.
 */
#include "game/stacks/stack_manager.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "game/effects/camera_follow.h"
#include "game/flow/level_manager.h"
#include "game/flow/settings.h"
#include "game/level/area.h"
#include "game/level/bar_table.h"
#include "game/level/collectible.h"
#include "game/level/gate.h"
#include "game/level/jump_ramp.h"
#include "game/level/obstacle.h"
#include "game/stacks/plate.h"
#include "game/stacks/stack_controller.h"
#include "game/stacks/table_stack.h"
#include "platform/anim/animator.h"
#include "platform/audio/haptics.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_tweens.h"

namespace sr {

namespace {

constexpr float kFirstPushDelay = 0.5f;  // seconds from a gain to its first plate
constexpr float kFlightInterval = 0.1f;  // seconds between two plate flights
constexpr float kColorSeconds = 0.2f;    // the collect area's change of colour
const Vec3 kLaunchLift{0, 2, 0};
const Vec3 kGateFinish{0, 2, 0};
const Vec3 kBarFinish{0, 1.25f, 0};

// |value| and -value, saturating at the int limits: a gate of an absurd amount must not
// overflow into the opposite rule.
int Magnitude(int value) {
  return value == INT_MIN ? INT_MAX : std::abs(value);
}
int Negated(int value) {
  return value == INT_MIN ? INT_MAX : -value;
}

void PlayHaptic(World& world, HapticPattern pattern) {
  if (Haptics* haptics = world.Service<Haptics>()) haptics->Play(pattern);
}

void TintCollectArea(World& world, MeshRenderer* area, bool gain) {
  const GameSettings* tuning = Settings::s;
  if (!area || !tuning) return;
  TweenColor(world.tweens(), *area, gain ? tuning->positiveColor : tuning->negativeColor,
             kColorSeconds)
      .SetEase(Ease::InOutBounce);
}

}  // namespace

StackController* StackManager::lowerStack() const {
  StackController* right = rightStack.get();
  StackController* left = leftStack.get();
  if (!right || !left) return right ? right : left;
  // The comparisons here and in higherStack are strict, so on a tie both return the right hand.
  // With one hand missing, the other serves as both.
  return left->stackCount < right->stackCount ? left : right;
}

StackController* StackManager::higherStack() const {
  StackController* right = rightStack.get();
  StackController* left = leftStack.get();
  if (!right || !left) return right ? right : left;
  return left->stackCount > right->stackCount ? left : right;
}

void StackManager::OnFirstFrame() {
  if (StackController* right = rightStack.get()) right->SetTraceName("right");
  if (StackController* left = leftStack.get()) left->SetTraceName("left");
  if (Camera* mainCamera = Camera::main())
    cam = Ref<CameraFollow>(mainCamera->gameObject().GetComponent<CameraFollow>());
  LevelManager::Instance().SetState(LevelState::Intro);
}

void StackManager::UpdateStackDisplay() {
  const StackController* right = rightStack.get();
  const StackController* left = leftStack.get();
  totalStackCount = (right ? right->stackCount : 0) + (left ? left->stackCount : 0);
  if (CameraFollow* rig = cam.get()) {
    // Both offsets grow by one unit per 27 plates: 54 plates give 16 and -14.5.
    const float growth = static_cast<float>(totalStackCount) / 27.0f;
    rig->SetOffSet(14.0f + growth, -12.5f - growth);
  }
  LevelManager& level = LevelManager::Instance();
  // Losses by gates and bars are noticed here, since their pops never call LoseGame. The check for
  // play keeps hands that are still empty in the intro from losing.
  if (totalStackCount <= 0 && level.state() == LevelState::Playing) level.LoseGame();
}

void StackManager::OnTriggerContact(Collider& other) {
  GameObject& touched = other.gameObject();
  // Held and flying plates brush the runner all the time; they are not track contacts.
  if (!touched.GetComponentInParent<Plate>())
    world().trace().Emit("contact", {{"tag", touched.tag()}, {"object", touched.name()}});

  if (other.CompareTag("Multiplier")) {
    Gate* gate = touched.GetComponentInParent<Gate>();
    if (!gate) return;
    Transform* parent = touched.transform().parent();
    // Set anew on a gate contact, to null when the gate has no table beside it, so a gain never
    // empties the table of an earlier gate.
    currentTable = Ref<TableStack>(
        parent ? parent->gameObject().GetComponentInChildren<TableStack>() : nullptr);
    gate->OnCollected();
    HandleGateCollision(*gate);
  } else if (other.CompareTag("Bar")) {
    if (BarTable* bar = touched.GetComponentInParent<BarTable>()) HandleBarCollision(*bar);
  } else if (other.CompareTag("Obstacle")) {
    if (Obstacle* obstacle = touched.GetComponentInParent<Obstacle>())
      HandleObstacleCollision(*obstacle);
  } else if (other.CompareTag("JumpRamp")) {
    JumpRamp* ramp = touched.GetComponentInParent<JumpRamp>();
    if (ramp && !ramp->isUsed) {
      ramp->OnUsed();
      PlayHaptic(world(), HapticPattern::MediumImpact);
    }
  } else if (other.CompareTag("Collectible")) {
    if (Collectible* diamond = touched.GetComponentInParent<Collectible>()) diamond->OnCollected();
  } else if (other.CompareTag("LevelEnd")) {
    HandleLevelEnd(touched);
  }
}

void StackManager::HandleLevelEnd(GameObject& touched) {
  if (Transform* parent = touched.transform().parent()) {
    std::vector<Animator*> animators;
    parent->gameObject().GetComponentsInChildren(animators);
    for (Animator* animator : animators) {
      world().log().Debug(animator->gameObject().name() + " (Animator)");
      animator->SetTrigger("levelEnd");
    }
  }
  LevelManager::Instance().EnterLevelEnd();
}

void StackManager::HandleGateCollision(Gate& gate) {
  if (gate.isUsed) return;
  StackController* lower = lowerStack();
  if (!lower) return;
  const int n = std::min(gate.CalculateAdditionalStackCount(lower->stackCount), kMostPlatesAGateGives);
  if (n >= 1) {
    StartSequence(HandleStackInput(n));
    StartSequence(GeneratePlate(gate.transform().position(), n));
    if (TableStack* table = currentTable.get()) table->StartSequence(table->DestroyPlate());
    TintCollectArea(world(), gate.collectAreaMesh.get(), true);
  } else {
    // Not null, since a lower hand was found. The amount was worked out from the lower hand's
    // count, but the higher one pays it: an n of -5 pops 5 plates, and an n of 0 also lands here,
    // shows a 0 and takes nothing.
    StackController* higher = higherStack();
    StartSequence(higher->PopSequential(Negated(n)));
    StartSequence(GeneratePlate(higher->transform().position(), kGateFinish,
                                Ref<GameObject>(gate.gameObject()), n));
    TintCollectArea(world(), gate.collectAreaMesh.get(), false);
    PlayHaptic(world(), HapticPattern::HeavyImpact);
  }
  gate.isUsed = true;
}

void StackManager::HandleBarCollision(BarTable& bar) {
  if (bar.isUsed) return;
  StackController* higher = higherStack();
  if (!higher) return;
  Transform* ancestor = &bar.transform();
  // The search for the area starts four parents up from the bar; a shorter chain ends in null, and
  // only the colouring is skipped.
  for (int up = 0; up < 4 && ancestor; ++up) ancestor = ancestor->parent();
  if (ancestor)
    if (Area* area = ancestor->gameObject().GetComponentInChildren<Area>()) area->SetColor();
  const int m = bar.additionalStackCount;
  StartSequence(higher->PopSequential(Negated(m)));
  StartSequence(GeneratePlate(higher->transform().position(), kBarFinish,
                              Ref<GameObject>(bar.gameObject()), m));
  bar.isUsed = true;
}

void StackManager::HandleObstacleCollision(Obstacle& obstacle) {
  StackController* lower = lowerStack();
  StackController* higher = higherStack();
  if (obstacle.isUsed || !lower || lower->plates.empty()) return;
  // Capped at the higher hand's count, so reaching the cap means that hand is wiped out: with 10
  // plates, a value of 4 takes 4, while 10 or 15 takes all ten and loses the level, whatever the
  // other hand holds.
  const int n = std::min(Magnitude(obstacle.GetValue()), higher->stackCount);
  bool lostHere = false;
  if (n == higher->stackCount) {
    LevelManager& level = LevelManager::Instance();
    const bool alreadyLost = level.state() == LevelState::Lost;
    level.LoseGame();
    // True only if this very call turned the state to Lost, so a level that was lost before raises
    // no event. The event itself waits until the plates are off and the obstacle is spent.
    lostHere = !alreadyLost && level.state() == LevelState::Lost;
    PlayHaptic(world(), HapticPattern::HeavyImpact);
  }
  for (int i = 0; i < n; ++i) higher->Pop(DropType::Obstacle);
  obstacle.isUsed = true;
  if (lostHere) ObstacleLossEvent.Raise();
}

const Template* StackManager::RandomPlateTemplate() {
  if (plateTemplates.empty()) return nullptr;
  // A pointer into the list, valid only while the list stays unchanged, so the callers fetch it
  // anew for each flight. The hand draws its own template when it stacks, so a flight need not
  // look like the plate that arrives.
  return &plateTemplates[world().random().Range(0, static_cast<int>(plateTemplates.size()))];
}

Sequence StackManager::HandleStackInput(int count) {
  co_await WaitSeconds{kFirstPushDelay};
  // With 3 plates right and 5 left, a gain of 4 goes right until that hand has 6, as the tie at 5
  // goes right too, and the last plate goes left: 6 and 6. A gift that finds the hand full is
  // dropped but still takes its frame.
  for (int i = 0; i < count; ++i) {
    // Counted plate by plate: the hand's count is a frame old, and many gifts at once would
    // each see room left.
    if (StackController* hand = lowerStack(); hand && hand->plates.size() < kMostPlatesInHand) {
      hand->Stack(1, false);
      world().log().Debug(hand->gameObject().name());
    }
    co_await WaitEndOfFrame{};
  }
}

Sequence StackManager::GeneratePlate(Vec3 launchPoint, int count) {
  launchPoint += kLaunchLift;
  const int flights = Magnitude(count);
  // Flights leave 0.1 s apart while the real plates arrive one a frame. At 60 frames a second a
  // gain of 12 is in the hands about 0.7 s after the contact, but its last flight leaves at 1.1 s.
  for (int i = 0; i < flights; ++i) {
    StackController* hand = lowerStack();
    GameObject* parent = hand ? hand->stackParent.get() : nullptr;
    const Template* plateTemplate = RandomPlateTemplate();
    if (parent && plateTemplate) {
      const Plate* top = hand->plates.empty() ? nullptr : hand->plates.back().get();
      // Both cases give a point in the stack parent's space, which travels with the hand, so a
      // flight keeps to its target while the runner moves on.
      const Vec3 landing =
          top ? top->transform().localPosition()
              : parent->transform().InverseTransformPoint(hand->transform().position());
      GameObject& flight =
          world().Instantiate(*plateTemplate, launchPoint, Quat(1, 0, 0, 0), &parent->transform());
      const Ref<GameObject> flying(flight);
      world().tweens().LocalJump(flight.transform(), landing, 3, 1, 0.35f).OnComplete([flying] {
        if (GameObject* landed = flying.get()) landed->world().Destroy(*landed, 0.1f);
      });
    }
    co_await WaitSeconds{kFlightInterval};
  }
}

// The arguments are taken by value because the sequence runs on after its caller returns; a
// reference to the temporary handle passed in would dangle.
Sequence StackManager::GeneratePlate(Vec3 launchPoint, Vec3 finishPoint, Ref<GameObject> parent,
                                     int count) {
  launchPoint += kLaunchLift;
  const int flights = Magnitude(count);
  for (int i = 0; i < flights; ++i) {
    GameObject* pile = parent.get();
    if (!pile) co_return;
    if (const Template* plateTemplate = RandomPlateTemplate()) {
      GameObject& flight =
          world().Instantiate(*plateTemplate, launchPoint, Quat(1, 0, 0, 0), &pile->transform());
      const Ref<GameObject> flying(flight);
      // Piles the plates 0.2 apart: the first lands 0.3 above the finish point, the second 0.5,
      // the fifth 1.1.
      const Vec3 landing = finishPoint + Vec3{0, (static_cast<float>(i) + 1.5f) / 5.0f, 0};
      // Plates given away stay piled a moment; the preview of a gain vanishes as it lands.
      const float linger = count <= 0 ? 3.0f : 0.0f;
      world()
          .tweens()
          .LocalJump(flight.transform(), landing, 2.5f, 1, 0.5f)
          .OnComplete([flying, linger] {
            if (GameObject* landed = flying.get()) landed->world().Destroy(*landed, linger);
          });
    }
    co_await WaitSeconds{kFlightInterval};
  }
}

}  // namespace sr
