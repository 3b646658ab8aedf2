#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sr {

class GameObject;
class InputField;
class Slider;
class Text;

// The name-entry menu: fills the name field from the store; Go stores the name (or asks for
// one), swaps the field and the control for a status line and waits for players to join;
// once more than two have, it counts "Starting race" up with dots and loads build index 1.
class MenuManager : public Component {
 public:
  Ref<InputField> inputField;
  Ref<GameObject> loadingBar;  // authored; not used
  Ref<Slider> slider;          // not used
  Ref<GameObject> goButton;    // carries a clip player
  Ref<GameObject> EnemyHolder;  // its children are the waiting players
  Ref<Text> loadingText;
  int activePlayers = 0;
  std::string dots;

  // The Go control's handler.
  void GoButton();
  void LoadScene();
  // One more player has joined: the first hidden waiting player shows.
  void ActivateNextPlayer();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  void ToggleButtons();
  void UpdateText();
  void UpdateTextForLoading();
};

}  // namespace sr
