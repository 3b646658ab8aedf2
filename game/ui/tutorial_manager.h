#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sr {

class Animator;
class GameObject;
class Text;

// The step prompts of an order-delivery tutorial: arrows to the house and the restaurant, a
// pop-up and a line of text. The end of a level, won or lost, clears the arrows and pop-up.
class TutorialManager : public Component {
 public:
  bool tutorialComplete = false;  // not used
  Ref<GameObject> tutorialPopup;
  Ref<GameObject> restaurantArrow;
  Ref<GameObject> houseArrow;
  Ref<Animator> animator;  // found on the first frame; not used afterwards
  Ref<Text> tutorialText;

  // Listener of the game-won and game-lost events.
  void OnGameEnded();
  void OnOrderCreated();
  void OnOrderTaken();
  void OnOrderReady();
  void OnOrderPickedUp();

 protected:
  void OnFirstFrame() override;

 private:
  void Say(const char* line);
};

}  // namespace sr
