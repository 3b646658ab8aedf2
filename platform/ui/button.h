#pragma once

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace sr {

// A control that clicks when the pointer goes down on it and comes up over it again.
class Button : public Selectable {
 public:
  UiEvent<> onClick;

  // Clicks as if tapped, when interactable.
  void Press();
  void PointerUp(Vec2 screen, bool over) override;
};

}  // namespace sr
