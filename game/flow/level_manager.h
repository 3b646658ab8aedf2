#pragma once

#include "game/flow/level_state.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/level_event.h"

namespace sr {

class GameObject;
class Spawner;

// Starts each attempt at a level and owns its state: reads the level number, draws new
// counts or arranges the replay of the last layout, has the spawner build the level, accepts
// or refuses state changes and raises the level events. One per level scene.
class LevelManager : public Component {
 public:
  // `state` reads like a field, but every write goes through the level manager, so each
  // change of state is traced.
  class StateProperty {
   public:
    StateProperty(const StateProperty&) = delete;
    StateProperty& operator=(const StateProperty&) = delete;

    operator LevelState() const { return value_; }
    LevelState operator()() const { return value_; }
    // A direct write: no rules, no event (only the first touch writes this way).
    StateProperty& operator=(LevelState next);

   private:
    friend class LevelManager;
    StateProperty(LevelManager& owner, LevelState value) : owner_(owner), value_(value) {}
    LevelManager& owner_;
    LevelState value_;
  };

  // The live LevelManager, or a new scene object "LevelManager" carrying one.
  static LevelManager& Instance();

  int currentLevel = 0;  // the stored level number, read on creation
  int difficulty = 0;
  StateProperty state{*this, LevelState::Intro};
  Ref<Spawner> spawner;
  int noOfGates = 0;
  int noOfBarTables = 0;
  int noOfDiamonds = 0;
  Ref<GameObject> confettiShower;  // switched on by the level-complete panel
  float difficultyDebug = 0;       // overrides `difficulty` every frame unless 0
  int noOfDifferentTypes = 2;

  LevelEvent& GameLostEvent() { return _gameLost; }
  LevelEvent& GameWonEvent() { return _gameWon; }
  LevelEvent& GameDrawEvent() { return _gameDraw; }
  LevelEvent& LevelEndEnteredEvent() { return _levelEndEntered; }
  LevelEvent& GameStartedEvent() { return _gameStarted; }

  // Requests a change of state; refused requests change nothing and raise nothing.
  void SetState(LevelState newState);
  void WinGame();
  void EnterLevelEnd();
  void LoseGame();
  // A draw is never reached.
  void DrawGame() {}

  int GetLevel();
  void SetLevel(int level);
  // Continue after a win: the next attempt reads the next level number.
  void LevelPassed();
  // Stores `currentLevel` (changed by hand) and loads the active scene again.
  void LoadDebugLevel();

 protected:
  void OnCreate() override;
  void OnTick() override;

 private:
  void SetDifficulty(int forLevel);
  void GenerateLevel();
  void GameLost();
  void GameWon();
  void GameDraw();
  void WriteState(LevelState next);
  void Raise(LevelEvent& event, const char* name);

  LevelEvent _gameLost;
  LevelEvent _gameWon;
  LevelEvent _gameDraw;
  LevelEvent _levelEndEntered;
  LevelEvent _gameStarted;
};

}  // namespace sr
