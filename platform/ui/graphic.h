#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace sr {

class UiAssets;
class UiRect;
struct UiDrawList;

// What a graphic draws into: the frame's list, the atlases, and the tint its subtree gives it.
struct UiPaint {
  UiDrawList& list;
  UiAssets* assets;
  float alpha = 1;  // product of the canvas groups above
  Color tint;       // a control's state colour (pressed, disabled), multiplied in
};

// Something drawn in a UiRect: an image or a text. A raycast target is what the pointer
// hits; the hit goes to the nearest control on it or above it.
class Graphic : public Component {
 public:
  using FamilyHead = Graphic;
  static constexpr std::uint8_t kFamily = kGraphicFamily;
  static constexpr std::uint8_t kFamilies = kGraphicFamily;

  Color color;
  bool raycastTarget = true;

  UiRect* rectTransform() const;
  // Appends this graphic's quads, in drawing order.
  virtual void Paint(UiPaint& paint) = 0;
};

}  // namespace sr
