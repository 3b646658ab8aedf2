/*
 * Turns contacts with track pieces, gains in plates and the win into sounds. A contact only notes
 * the piece and the sound it may earn; the next tick plays that sound if the piece has been marked
 * used by then, so it doesn't matter which contact handler runs first. The same tick compares the
 * plates in both hands with the previous count to find arrivals.
 */
#include "content/game/act_sounds.h"

#include "game/audio/sound_manager.h"
#include "game/flow/level_manager.h"
#include "game/level/bar_table.h"
#include "game/level/gate.h"
#include "game/level/obstacle.h"
#include "game/stacks/stack_controller.h"
#include "game/stacks/stack_manager.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace sr {

void ActSounds::OnFirstFrame() {
  // The starting count, so plates already held don't register as a gain.
  held_ = PlatesHeld();
  LevelManager* level = Singleton<LevelManager>::Live();
  if (!level) return;
  // The won event comes on reaching the finish and again once the level is won; the
  // finish is the one left from play.
  level->GameWonEvent().AddListener(*this, [level = Ref<LevelManager>(*level)] {
    const LevelManager* now = level.get();
    SoundManager* sound = SoundManager::Instance.get();
    if (sound && now && now->state() == LevelState::Playing) sound->Win();
  });
}

void ActSounds::OnTriggerContact(Collider& other) {
  GameObject& touched = other.gameObject();
  if (other.CompareTag("Multiplier")) {
    Gate* gate = touched.GetComponentInParent<Gate>();
    const StackManager* stacks = rules.get();
    const StackController* lower = stacks ? stacks->lowerStack() : nullptr;
    if (!gate || !lower || gate->isUsed) return;
    // The rules judge the gate by the same hand in this same contact.
    const bool gives = gate->CalculateAdditionalStackCount(lower->stackCount) >= 1;
    // The sound is chosen now because the hand's count may have changed by the tick.
    Note(*gate, gate->isUsed, gives ? Effect::Capture : Effect::CaptureFail);
  } else if (other.CompareTag("Bar")) {
    if (BarTable* bar = touched.GetComponentInParent<BarTable>(); bar && !bar->isUsed)
      Note(*bar, bar->isUsed, Effect::CaptureFail);
  } else if (other.CompareTag("Obstacle")) {
    if (Obstacle* obstacle = touched.GetComponentInParent<Obstacle>(); obstacle && !obstacle->isUsed)
      Note(*obstacle, obstacle->isUsed, Effect::Kill);
  }
}

void ActSounds::Note(Component& piece, const bool& used, Effect effect) {
  // When the array is full, further touches go unheard until a tick empties it.
  if (touchCount_ == touches_.size()) return;
  touches_[touchCount_++] = {Ref<Component>(piece), &used, effect};
}

void ActSounds::OnTick() {
  SoundTouches();
  PopArrivals();
}

void ActSounds::SoundTouches() {
  SoundManager* sound = SoundManager::Instance.get();
  for (std::size_t i = 0; i < touchCount_; ++i) {
    Touch& touch = touches_[i];
    // The flag lives inside the piece, so the reference is checked before the pointer is followed.
    const bool used = touch.piece && *touch.used;
    touch.piece = nullptr;
    if (!sound || !used) continue;
    switch (touch.effect) {
      case Effect::Capture:
        sound->Capture();
        break;
      case Effect::CaptureFail:
        sound->CaptureFail();
        break;
      case Effect::Kill:
        sound->Kill();
        break;
    }
  }
  touchCount_ = 0;
}

void ActSounds::PopArrivals() {
  const int held = PlatesHeld();
  const bool arrived = held > held_;
  // Stored ahead of the early returns, so a gain that can't sound now is dropped, not popped
  // later. Going from 5 plates to 8 in one tick gives one pop, not three.
  held_ = held;
  // The hands fill before play begins: only plates won on the track pop.
  const LevelManager* level = Singleton<LevelManager>::Live();
  if (!arrived || !level || level->state() != LevelState::Playing) return;
  const double now = world().time().time();
  SoundManager* sound = SoundManager::Instance.get();
  // Written as a negation so that NaN is refused along with zero and negative rates, before the
  // division below.
  if (now < nextPop_ || !sound || !(popsPerSecond > 0)) return;
  sound->Pop();
  // At 10 pops per second, the next pop waits at least 0.1 seconds.
  nextPop_ = now + 1.0 / popsPerSecond;
}

int ActSounds::PlatesHeld() const {
  const StackManager* stacks = rules.get();
  if (!stacks) return 0;
  int held = 0;
  for (const StackController* hand : {stacks->rightStack.get(), stacks->leftStack.get()})
    if (hand) held += static_cast<int>(hand->plates.size());
  return held;
}

}  // namespace sr
