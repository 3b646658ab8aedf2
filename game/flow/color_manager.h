#pragma once

#include "platform/core/component.h"

namespace sr {

// The place for scene-wide colouring; it colours nothing yet.
class ColorManager : public Component {
 public:
  // The live ColorManager, or a new scene object "ColorManager" carrying one.
  static ColorManager& Instance();

  void SetColors() {}

 protected:
  void OnCreate() override;
};

}  // namespace sr
