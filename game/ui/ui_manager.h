#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/sequence.h"

namespace sr {

class GameObject;
class Slider;

// The root of one attempt's interface: after the level ends it switches on the win panel
// (with the confetti shower) or the lose panel, shows the title panel once per run, and turns
// the tap on a panel into a reload of the scene, advancing the level number after a win.
class UIManager : public Component {
 public:
  // The live UIManager, or a new scene object "Canvas" carrying one (with no panels).
  static UIManager& Instance();

  Ref<GameObject> levelCompletePanel;  // carries a LevelCompletedPanel; inactive until shown
  Ref<GameObject> levelFailedPanel;    // carries a LevelFailedPanel; inactive until shown
  Ref<GameObject> mainMenuPanel;       // the title panel (a LoaderPanel)
  Ref<GameObject> settingsPanel;
  Ref<Slider> progressSlider;  // how far along the track the runner is
  Ref<GameObject> player;      // the runner
  // One load per attempt, whichever of continue and retry is tapped first.
  bool isContinueButtonPressed = false;

  // Listeners of the game-won and game-lost events.
  void _ActivateLevelCompletePanel();
  void _ActivateLevelFailedPanel();
  // For a settings control.
  void _ActivateSettingsPanel();
  Sequence ActivateLevelCompletePanel(float delayTime);
  Sequence ActivateLevelFailedPanel(float delayTime);
  Sequence ActivateSettingsPanel(float delayTime);

  // Handlers of the win and lose panels' controls.
  void OnTapToContinue();
  void OnTapToRetry();
  void LoadNextLevel();
  void LoadCurrentLevel();
  void ReloadScene();
  void UpdateProgressUI();
  // 0 where the runner stood at the level's start, 1 at the level end.
  float LevelProgress() const;

  // True when the device model string is exactly one of ten iPhone identifiers.
  bool IsXGenDevice() const;
  // Widens the main camera by 5 degrees on those devices.
  void UpdateForDevice();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnTick() override;

 private:
  bool isInstance_ = false;  // a second UIManager does nothing after its creation
  float startZ_ = 0;         // world z of the runner at the level's start
};

}  // namespace sr
