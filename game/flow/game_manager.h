#pragma once

#include "platform/core/component.h"

namespace sr {

// Picks the scene a run starts in: the one whose build index is the stored level number, or a
// random level scene once the number passes the last scene. Belongs in the start-up scene,
// which the level flow never loads again: every GameManager created loads a scene at once.
class GameManager : public Component {
 public:
  // The live GameManager, or a new scene object "GameManager" carrying one.
  static GameManager& Instance();

  int currentLevel = 0;  // the stored level number, also the build index to load
  bool load = false;     // set by hand: store currentLevel and load its scene, once

  void LoadCurrentLevel();
  int GetCurrentLevel();
  // For a platform service that covers the game with its own screens: time stands still
  // while the game is hidden.
  void OnVisibilityChanged(bool isGameShown);

 protected:
  void OnCreate() override;
  void OnTick() override;
};

}  // namespace sr
