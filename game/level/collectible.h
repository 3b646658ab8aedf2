#pragma once

#include "game/level/interactable_object.h"
#include "platform/core/level_event.h"

namespace sr {

// A diamond on the track: picked up once, with a buzz, a burst and a quick shrink.
class Collectible : public InteractableObject {
 public:
  bool isUsed = false;
  // Raised once, when the diamond is picked up, for what the scene binds to a pick-up.
  LevelEvent collected;

  void OnCollected();
};

}  // namespace sr
