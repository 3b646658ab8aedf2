#pragma once

#include "game/level/interactable_object.h"
#include "platform/core/handle.h"

namespace sr {

class MeshRenderer;

// A ramp that throws the runner up; it flashes once when used. The launch itself is the
// runner's.
class JumpRamp : public InteractableObject {
 public:
  Ref<MeshRenderer> rampMesh;  // its material has a "_Shininess"
  bool isUsed = false;

  void OnUsed();
};

}  // namespace sr
