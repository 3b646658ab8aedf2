/*
 * Keeps one hand's pile of plates. The list changes the moment a plate is pushed or popped, while
 * stackCount is copied from it once a tick, so code that reads the count sees the pile as it stood
 * then. A push or pop also updates the cover of the plate beneath and hands out the slots again.
 * The tick carries the base along with the hand during play, and the late tick moves the slots
 * with it.
 */
#include "game/stacks/stack_controller.h"

#include <algorithm>
#include <climits>

#include "game/flow/level_manager.h"
#include "game/stacks/feedback.h"
#include "game/stacks/plate.h"
#include "platform/audio/haptics.h"
#include "platform/render/particle_system.h"

namespace sr {

namespace {

// Room for the plates of a long run, so pushing never reallocates mid-level.
constexpr std::size_t kReservedPlates = 512;

const Vec3 kFeedbackOffset{0.46f, 1.1f, -0.54f};
// Gains closer together than this, in seconds, are one stream counted in one number.
constexpr double kGainStreamSeconds = 0.25;

void PlayHaptic(World& world, HapticPattern pattern) {
  if (Haptics* haptics = world.Service<Haptics>()) haptics->Play(pattern);
}

}  // namespace

int PopBurst(int remaining) {
  if (remaining > 200) return 12;
  if (remaining > 150) return 8;
  if (remaining > 100) return 5;
  if (remaining > 50) return 3;
  return 0;
}

StackController::StackController() {
  plates.reserve(kReservedPlates);
}

void StackController::OnCreate() {
  // Made at creation because StackInstant adds nothing while there is no parent, and the first
  // frame already pushes the starting plates.
  GameObject& parent = world().CreateObject("Stack Parent");
  parent.transform().SetParent(&transform(), true);
  stackParent = Ref<GameObject>(parent);
}

void StackController::OnFirstFrame() {
  for (int i = 0; i < startStackCount; ++i) StackInstant(1, true);
}

void StackController::OnTick() {
  FollowHand();
  UpdateDebugValues();
}

void StackController::OnLateTick() {
  UpdateStack();
}

void StackController::FollowHand() {
  if (LevelManager::Instance().state() != LevelState::Playing) return;
  GameObject* handObject = hand.get();
  if (!handObject) return;
  transform().SetPosition(handObject->transform().position() + kUp * (plateHeight + 0.2f));
}

void StackController::UpdateDebugValues() {
  const int count = static_cast<int>(plates.size());
  if (count != stackCount) {
    world().trace().Emit("hand", {{"hand", traceName_.empty() ? gameObject().name() : traceName_},
                                  {"count", count}});
  }
  stackCount = count;
  stackTopLocalPos = {0, separation * static_cast<float>(stackCount), 0};
  stackTopWorldPos = transform().position() + stackTopLocalPos;
  if (stackCount >= 1)
    if (const Plate* top = plates.back().get()) {
      stackTopLocalPos.x += top->currentX;
      stackTopWorldPos.x += top->currentX;
    }
}

void StackController::UpdateStack() {
  // Called after a push or pop as well as in the late tick: the first gives a new plate its slot
  // at once, the second moves the slots with the base.
  slots_.Assign(plates, transform().position(), separation);
}

// Measures from where the top plate stands now, sideways lag included, so a plate added in the
// middle of a sway appears straight above it and not over the hand.
Vec3 StackController::PlacementOfNextPlate() const {
  if (plates.empty()) return transform().position();
  const Plate* top = plates.back().get();
  if (!top) return transform().position();
  return top->transform().position() + kUp * separation;
}

void StackController::StackInstant(int count, bool isStartStack) {
  if (count < 1 || plateTemplates.empty()) return;
  GameObject* parentObject = stackParent.get();
  if (!parentObject) return;
  const Transform* handParent = transform().parent();
  const float scale = handParent ? handParent->localScale().x : 1.0f;
  for (int n = 0; n < count; ++n) {
    const Template& plateTemplate =
        plateTemplates[world().random().Range(0, static_cast<int>(plateTemplates.size()))];
    const Vec3 place = PlacementOfNextPlate();
    // The plate's body and collider are made once it stands at its place in its size, so
    // the physics meets it where it is and has nothing to move or reshape.
    world().BeginCreationBatch();
    GameObject& instance =
        world().Instantiate(plateTemplate, place, Quat(1, 0, 0, 0), &parentObject->transform());
    Plate* plate = instance.GetComponentInChildren<Plate>(true);
    if (plate) {
      Transform& plateTransform = plate->transform();
      plateTransform.SetLocalScale(plateTransform.localScale() * scale);
    }
    // Closed before the check for a plate, so that the return leaves no batch open.
    world().EndCreationBatch();
    if (!plate) return;
    if (!plates.empty())
      if (Plate* below = plates.back().get()) below->SetPlateAbove(plate);
    plate->SetPlateAbove(nullptr);
    plates.emplace_back(plate);
    plate->inStack = true;
    plate->stackController = Ref<StackController>(this);
    if (!isStartStack) PlayHaptic(world(), HapticPattern::MediumImpact);
    UpdateStack();
  }
}

void StackController::Stack(int count, bool isStartStack) {
  if (!isStartStack) {
    GiveTextFeedback(count);
    GiveVisualFeedback(count + stackCount);
  }
  for (int i = 0; i < count; ++i) StackInstant(1, isStartStack);
}

void StackController::GiveTextFeedback(int value) {
  // A gate gives one plate a frame: while they come, they count on in one number.
  const double now = world().time().time();
  // The quarter second runs from the last gain, not the first: gains at 0, 0.2 and 0.4 s share one
  // number, and one at 0.7 s starts another. A loss in between clears the handle below, which also
  // ends the stream.
  if (Feedback* running = runningGain_.get();
      running && value > 0 && running->value() > 0 && now - runningGainAt_ <= kGainStreamSeconds) {
    running->Add(value);
    runningGainAt_ = now;
    return;
  }
  if (!feedbackTemplate) return;
  Transform* parent = transform().parent();
  GameObject& number =
      world().Instantiate(feedbackTemplate, transform().position(), Quat(1, 0, 0, 0), parent);
  number.transform().SetLocalPosition(kFeedbackOffset);
  Feedback* feedback = number.GetComponentInChildren<Feedback>();
  if (!feedback) return;
  feedback->SetText(value);
  runningGain_ = value > 0 ? Ref<Feedback>(*feedback) : Ref<Feedback>();
  runningGainAt_ = now;
}

void StackController::GiveVisualFeedback(int targetCount) {
  ParticleSystem* particles = visualParticles.get();
  if (!particles) return;
  particles->Play();
  Transform& burst = particles->transform();
  const Vec3 scale = burst.localScale();
  // Only the height follows the count, as a tenth of it held between 1 and 20: 35 plates give 3.5,
  // fewer than 10 give 1, more than 200 give 20.
  burst.SetLocalScale(
      {scale.x, Clamp(static_cast<float>(targetCount) / 10.0f, 1.0f, 20.0f), scale.z});
}

void StackController::Pop(DropType dropType) {
  if (plates.empty()) return;
  const Ref<Plate> top = plates.back();
  plates.pop_back();
  // The plate under it shows whole again.
  if (!plates.empty())
    if (Plate* below = plates.back().get()) below->SetPlateAbove(nullptr);
  Plate* plate = top.get();
  switch (dropType) {
    case DropType::Gate:
      if (plate) world().Destroy(plate->gameObject());
      break;
    case DropType::Gap:
      // Checked with the plate already off the list, and for this hand alone: the other hand's
      // plates do not save the run. Gate pops leave that verdict to StackManager, which counts
      // both hands.
      if (plates.empty()) LevelManager::Instance().LoseGame();
      PlayHaptic(world(), HapticPattern::HeavyImpact);
      // It drops straight down where the hand let it go, into the water and out of sight.
      if (plate) {
        plate->Drop(plate->transform().position(), plate->transform().forward(), true);
        plate->FallLoose(Vec3(0), true);
      }
      break;
    case DropType::Obstacle:
      if (plate) {
        // Drop comes first: it makes the collider a trigger, and FallLoose makes it solid again.
        // The other way round the plate would fall through the track.
        plate->Drop(plate->transform().position(), plate->transform().forward(), false);
        plate->FallLoose(KnockOffKick(), false);
      }
      break;
  }
  UpdateStack();
}

Vec3 StackController::KnockOffKick() {
  // Backward and away from the runner's middle, on this hand's side, a little up.
  const Transform* runner = transform().parent();
  const Vec3 forward = runner ? runner->forward() : kForward;
  Vec3 back{-forward.x, 0, -forward.z};
  back = glm::length(back) > 1e-3f ? glm::normalize(back) : -kForward;
  const Vec3 side = runner ? transform().position() - runner->position() : Vec3(0);
  // Removes the part of side that lies along the run. With back {0, 0, -1} and side {0.5, 0, 0.2}
  // the dot product is -0.2, so out becomes {0.5, 0, 0} and then {1, 0, 0} at unit length. A hand
  // level with the runner's middle has no such part and gets a direction square to back.
  Vec3 out = side - back * glm::dot(side, back);
  out.y = 0;
  // Drawn from the effects' source, so a kick uses up none of the draws that choose plate
  // templates.
  Random& random = world().effectsRandom();
  const float length = glm::length(out);
  out = length > 1e-3f ? out / length : Vec3{back.z, 0, -back.x};
  // World units per second.
  return back * random.Range(2.0f, 3.5f) + out * random.Range(0.5f, 1.5f) +
         kUp * random.Range(1.0f, 2.0f);
}

void StackController::PopGateInstant(int count) {
  for (int i = 0; i < count; ++i) Pop(DropType::Gate);
}

Sequence StackController::PopSequential(int count) {
  // The sequence runs on its caller; the hand may go first when the scene is unloaded.
  const Ref<StackController> self(this);
  GiveTextFeedback(count == INT_MIN ? INT_MAX : -count);
  int i = 0;
  // A count of 60 takes 4 plates in each of the first three steps, then the other 48 one a frame,
  // as bursts stop at 50 left. A count of 0 or less shows its number and takes nothing.
  while (i < count) {
    PopGateInstant(1);
    const int extra = PopBurst(count - i);
    PopGateInstant(extra);
    i += extra;
    co_await WaitEndOfFrame{};
    if (!self) co_return;
    ++i;
  }
}

}  // namespace sr
