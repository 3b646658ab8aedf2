/*
 * Switches arrows, pop-up and text as an order moves from created to taken, ready and picked up.
 * Each handler changes just what differs from the step before, so the prompts come out right when
 * the handlers are called in that order.
 */
#include "game/ui/tutorial_manager.h"

#include "game/flow/level_manager.h"
#include "platform/anim/animator.h"
#include "platform/ui/text.h"

namespace sr {
namespace {

void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

void TutorialManager::OnFirstFrame() {
  animator = gameObject().GetComponentInChildren<Animator>(true);
  LevelManager& level = LevelManager::Instance();
  level.GameLostEvent().AddListener(*this, [this] { OnGameEnded(); });
  level.GameWonEvent().AddListener(*this, [this] { OnGameEnded(); });
}

// Leaves the last line of text as it was.
void TutorialManager::OnGameEnded() {
  Show(houseArrow, false);
  Show(restaurantArrow, false);
  Show(tutorialPopup, false);
}

void TutorialManager::Say(const char* line) {
  if (Text* text = tutorialText.get()) text->SetText(line);
}

void TutorialManager::OnOrderCreated() {
  Show(houseArrow, true);
  Show(tutorialPopup, true);
}

// Neither arrow shows during the wait; the restaurant's comes on in OnOrderReady.
void TutorialManager::OnOrderTaken() {
  Show(houseArrow, false);
  Say("Wait for the order to be prepared.");
}

void TutorialManager::OnOrderReady() {
  Show(restaurantArrow, true);
  Say("Pick up the order from the restaurant.");
}

// The house arrow returns, now as the place to deliver to.
void TutorialManager::OnOrderPickedUp() {
  Show(houseArrow, true);
  Show(restaurantArrow, false);
  Say("Deliver it before time runs out!");
}

}  // namespace sr
