#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace sr {

class CanvasGroup;

// On a panel that covers the screen: while the panel shows, the elements of the screen
// beneath it that it would cut through fade away, and they come back when it closes.
class HideWhileShown : public Component {
 public:
  std::vector<Ref<CanvasGroup>> hidden;
  float fadeSeconds = 0.25f;  // seconds of game time, done before the panel's ribbon has grown

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace sr
