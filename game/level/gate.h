#pragma once

#include <vector>

#include "game/level/interactable_object.h"
#include "platform/core/handle.h"

namespace sr {

class GameObject;
class MeshRenderer;

// A gate across one half of the track: passing through it adds or takes plates, by its type
// and amount. The stack manager applies the result; the gate computes it and shows itself.
class Gate : public InteractableObject {
 public:
  using Type = GateType;

  Ref<GameObject> positive;  // shown on a gate that gains plates; shrinks away once collected
  Ref<GameObject> negative;  // shown on a gate that loses plates
  Ref<GameObject> model;     // the frame, turned to the item's yaw
  std::vector<Ref<GameObject>> people;  // alternative figures; one is switched on
  Ref<MeshRenderer> collectAreaMesh;    // recoloured by the stack manager after a contact
  Type type = Type::Adder;
  float modifier = 0;  // the gate's amount
  bool isUsed = false;

  using InteractableObject::GetValue;
  void Setup(ItemData item) override;

  // Signed plates the gate adds (> 0) or takes (<= 0) from a hand holding
  // `currentStackCount` plates.
  int CalculateAdditionalStackCount(int currentStackCount) const;
  // Stores CalculateAdditionalStackCount as this gate's value and returns it.
  int GetValue(int currentStackCount);
  void OnCollected();
  // Whether the gate shows its positive face: an adder above 0, or a multiplier.
  bool ShowsPositive() const;

 protected:
  void OnFirstFrame() override { Initialize(); }

 private:
  void Initialize();
};

}  // namespace sr
