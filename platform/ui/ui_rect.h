#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/rect.h"

namespace sr {

class Canvas;

// The rectangle of a user-interface element, placed inside its parent's rectangle.
//
// Anchors are fractions of the parent rectangle: equal anchors pin a point, spread anchors
// stretch with the parent. `sizeDelta` is the size added to the anchors' span, so with equal
// anchors it is the size. `anchoredPosition` is the pivot's offset from where the pivot would
// sit between the anchors. Units are canvas units (reference pixels); the canvas scales them
// to the screen. The transform carries it: local position = the pivot in the parent's
// rectangle space (its origin at the parent's pivot), local scale and rotation apply as
// usual, sibling order is the transform's child order. Moving the transform (a tween of the
// local or world position) moves the anchored position with it.
class UiRect : public Component {
 public:
  using FamilyHead = UiRect;
  static constexpr std::uint8_t kFamily = kUiRectFamily;
  static constexpr std::uint8_t kFamilies = kUiRectFamily;

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);
  // Sets both anchors; the anchored position and size delta stay.
  void SetAnchors(Vec2 min, Vec2 max);
  // Stretches over the whole parent: anchors 0..1, no size delta, no offset.
  void Stretch();

  // The rectangle in its own units, relative to its pivot (min = -pivot × size).
  Rect rect() const;
  float width() const { return rect().width(); }
  float height() const { return rect().height(); }

  // Corners in screen pixels: bottom-left, bottom-right, top-right, top-left.
  void GetScreenCorners(Vec2 (&corners)[4]) const;
  // The screen-pixel bounding box of the corners.
  Rect screenRect() const;
  // A screen point in this element's own units (relative to its pivot).
  Vec2 ScreenToLocal(Vec2 screen) const;
  bool ContainsScreenPoint(Vec2 screen) const;

  // The element above this one that has a rectangle (null at a canvas root).
  UiRect* parentRect() const;
  // The root canvas this element is drawn by (null when none).
  Canvas* canvas() const;

  // Layout pass, parents first: re-applies the anchored position to the transform after the
  // parent's rectangle changed (a resized window) or after the transform moved.
  void SyncToParent();

 private:
  Vec2 AnchorReference() const;  // the anchors' point at the pivot fraction, in parent space
  Vec2 LocalXY() const;

  Vec2 anchored_{0, 0};
  Vec2 syncedLocal_{0, 0};  // transform local position when anchored_ was last in step
  bool synced_ = false;
};

// A new element under `parent`, pinned to one anchor point with its pivot at `pivot`.
UiRect& CreateUiRect(Transform& parent, std::string name, Vec2 anchor, Vec2 size, Vec2 position,
                     Vec2 pivot = {0.5f, 0.5f});

}  // namespace sr
