#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/math.h"

namespace sr {

class Graphic;

// A control the pointer can press: button, slider, input field. It tints its target graphic
// by state (pressed, not interactable) without touching the graphic's own colour.
class Selectable : public Component {
 public:
  using FamilyHead = Selectable;
  static constexpr std::uint8_t kFamily = kSelectableFamily;
  static constexpr std::uint8_t kFamilies = kSelectableFamily;

  bool interactable = true;
  Ref<Graphic> targetGraphic;  // the graphic on its own object when left empty
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // The graphic it tints: targetGraphic, else the graphic on its own object.
  Graphic* target() const;
  // Interactable itself and under no canvas group that switched interaction off.
  bool IsInteractable() const;
  bool pressed() const { return pressed_; }
  // The colour its target graphic is multiplied by now.
  Color StateTint() const;

  // The pointer's part, called by the UI system: went down on it, moved while held down on
  // it (anywhere on screen), and went up (`over`: still over it).
  virtual void PointerDown(Vec2 screen);
  virtual void PointerDrag(Vec2 screen);
  virtual void PointerUp(Vec2 screen, bool over);

 protected:
  void OnDisable() override;

 private:
  bool pressed_ = false;
};

}  // namespace sr
