/*
 * Runs one attempt at a level, from building the layout to its win or loss. Creation subscribes
 * the manager to its own events, reads the level number, settles difficulty and counts, and then
 * has the spawner build. Later requests pass through SetState, which checks the move, raises the
 * event and writes the state. The win and loss handlers leave a replay flag in Settings, which
 * outlives the scene and decides whether the next attempt draws a new layout or repeats the last.
 */
#include "game/flow/level_manager.h"

#include "game/audio/sound_manager.h"
#include "game/flow/settings.h"
#include "game/flow/stored_level.h"
#include "game/level/spawner.h"
#include "platform/audio/haptics.h"
#include "platform/core/world.h"
#include "platform/store/settings_store.h"

namespace sr {

LevelManager::StateProperty& LevelManager::StateProperty::operator=(LevelState next) {
  owner_.WriteState(next);
  return *this;
}

LevelManager& LevelManager::Instance() {
  return Singleton<LevelManager>::Get("LevelManager");
}

void LevelManager::OnCreate() {
  if (!Singleton<LevelManager>::Claim(*this)) world().Destroy(gameObject());
  // Subscribed before anyone else, so these run first at every raise.
  _gameLost.AddListener(*this, [this] { GameLost(); });
  _gameWon.AddListener(*this, [this] { GameWon(); });
  _gameDraw.AddListener(*this, [this] { GameDraw(); });
  // The order matters: SetDifficulty draws the counts that GenerateLevel passes to the spawner.
  GetLevel();
  SetDifficulty(currentLevel);
  GenerateLevel();
}

void LevelManager::OnTick() {
  // The first touch starts the run; no event marks it.
  if (world().input().PointerWentDown() && state == LevelState::Intro) state = LevelState::Playing;
  // The cast drops the fraction, so 2.7 sets 2.
  if (difficultyDebug != 0) difficulty = static_cast<int>(difficultyDebug);
}

void LevelManager::SetState(LevelState newState) {
  const LevelState current = state;
  // Asking for the present state again raises nothing, so a repeated request cannot run the
  // listeners twice.
  if (newState == current) return;
  // Each accepted change raises its event before the state is written, so listeners still
  // read the state being left.
  switch (newState) {
    case LevelState::Intro:
      break;
    case LevelState::Playing:
      if (current != LevelState::Intro) return;
      break;
    case LevelState::LevelEnd:
      if (current != LevelState::Playing) return;
      Raise(_gameWon, "GameWon");
      break;
    case LevelState::Won:
      // A lost attempt cannot be won, but a win is accepted from Intro, Playing or LevelEnd.
      if (current == LevelState::Lost) return;
      Raise(_gameWon, "GameWon");
      break;
    case LevelState::Lost:
      // Once the runner has reached the level end, or has won, a loss is refused.
      if (current != LevelState::Intro && current != LevelState::Playing) return;
      Raise(_gameLost, "GameLost");
      break;
  }
  WriteState(newState);
}

void LevelManager::WinGame() {
  SetState(LevelState::Won);
}
void LevelManager::EnterLevelEnd() {
  SetState(LevelState::LevelEnd);
}
void LevelManager::LoseGame() {
  SetState(LevelState::Lost);
}

int LevelManager::GetLevel() {
  SettingsStore* store = world().Service<SettingsStore>();
  // With no store the number keeps its present value.
  if (!store) return currentLevel;
  currentLevel = ReadStoredLevel(*store, world().log());
  return currentLevel;
}

void LevelManager::SetLevel(int level) {
  if (SettingsStore* store = world().Service<SettingsStore>()) store->SetInt(kLevelKey, level);
}

void LevelManager::LevelPassed() {
  // Counts on from the number held in `currentLevel`, not from a fresh read of the store.
  SetLevel(NextLevel(currentLevel));
}

void LevelManager::LoadDebugLevel() {
  SetLevel(currentLevel);
  world().scenes().Load(world().scenes().activeIndex());
}

void LevelManager::SetDifficulty(int /*forLevel*/) {
  Settings& settings = Settings::Instance();
  // Each replay is 5 lower than the attempt before, held within -35 to 25: starting from 0, losses
  // in a row give -5, then -10, and stop at -35.
  if (settings.shouldLoadPreviousSetup) {
    // A replay keeps its layout, so the counts are not needed.
    difficulty = Clamp(settings.lastDifficulty - 5, -35, 25);
  } else {
    Random& random = world().random();
    // Range leaves out its upper bound, so this gives 5 to 14 gates, then 2 to 5 diamonds and 0 to
    // 2 bar tables.
    noOfGates = random.Range(5, 15);
    noOfDiamonds = random.Range(2, 6);
    noOfBarTables = random.Range(0, 3);
  }
  // Stored on both paths, so the next replay steps down from the value used here.
  settings.lastDifficulty = difficulty;
}

void LevelManager::GenerateLevel() {
  Spawner* builder = spawner.get();
  // A scene with no spawner assigned simply gets no generated layout.
  if (!builder) return;
  Settings& settings = Settings::Instance();
  if (!settings.shouldLoadPreviousSetup)
    builder->Spawn(builder->GenerateNewSpawnData(noOfGates, noOfDiamonds, noOfBarTables));
  else
    builder->Spawn(settings.previousSpawnData);
}

void LevelManager::GameLost() {
  Settings::Instance().shouldLoadPreviousSetup = true;
  if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayLoseMusic();
  if (Haptics* haptics = world().Service<Haptics>()) haptics->Play(HapticPattern::Failure);
}

void LevelManager::GameDraw() {
  // A draw counts as a loss, replay included.
  GameLost();
}

void LevelManager::GameWon() {
  Settings::Instance().shouldLoadPreviousSetup = false;
  if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayWinMusic();
  if (Haptics* haptics = world().Service<Haptics>()) haptics->Play(HapticPattern::Success);
}

void LevelManager::WriteState(LevelState next) {
  const LevelState previous = state.value_;
  // Writing the same state again leaves no trace entry.
  if (next == previous) return;
  state.value_ = next;
  world().trace().Emit("state", {{"from", NameOf(previous)}, {"to", NameOf(next)}});
}

void LevelManager::Raise(LevelEvent& event, const char* name) {
  // Traced before the listeners run, so anything they trace comes after the event that caused it.
  world().trace().Emit("level_event", {{"name", name}});
  event.Raise();
}

}  // namespace sr
