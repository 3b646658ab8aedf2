#pragma once

#include "game/level/interactable_object.h"

namespace sr {

// A diamond on the track: picked up once, with a buzz, a burst and a quick shrink.
class Collectible : public InteractableObject {
 public:
  bool isUsed = false;

  void OnCollected();
};

}  // namespace sr
