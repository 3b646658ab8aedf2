#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace sr {

class MeshRenderer;

// The coloured floor around a bar table; it turns to the loss colour when the runner leaves
// plates there.
class Area : public Component {
 public:
  Ref<MeshRenderer> mesh;  // the renderer on this scene object, found on creation

  void SetColor();

 protected:
  void OnCreate() override;
};

// "RGBA(1.000, 0.000, 0.000, 1.000)", the text form of a colour in log lines.
std::string ToString(Color color);

}  // namespace sr
