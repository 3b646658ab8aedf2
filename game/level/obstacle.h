#pragma once

#include "game/level/interactable_object.h"

namespace sr {

// Knocks |value| plates off the fuller hand (the stack manager applies it). A blade cuts it
// down: it disappears 1.2 seconds after the first blade touches it.
class Obstacle : public InteractableObject {
 public:
  bool willBeDestroyed = false;
  bool isUsed = false;

  void DestroySelf();

 protected:
  void OnCreate() override;
  void OnTriggerContact(Collider& other) override;
};

}  // namespace sr
