/*
 * Computes element rectangles from anchors on demand and keeps the transform's local x and y in
 * step with the anchored position. Sizes are derived up the parent chain at each call, not stored.
 * anchored_ holds the wanted offset and syncedLocal_ the local position that goes with it; when
 * the transform differs from syncedLocal_, something else moved it, and the offset is worked out
 * again from the transform.
 */
#include "platform/ui/ui_rect.h"

#include "platform/core/world.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas.h"

namespace sr {

UiRect* UiRect::parentRect() const {
  Transform* parent = transform().parent();
  return parent ? parent->gameObject().GetComponent<UiRect>() : nullptr;
}

// The walk does not stop at the first canvas it meets, so the outermost one wins.
Canvas* UiRect::canvas() const {
  Canvas* root = nullptr;
  for (Transform* t = &transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject().GetComponent<Canvas>()) root = c;
  return root;
}

Rect UiRect::rect() const {
  const UiRect* parent = parentRect();
  const Vec2 parentSize = parent ? parent->rect().size : Vec2(0);
  // In an 800-wide parent, anchors 0 to 1 with sizeDelta.x = -40 give a width of 760, and with
  // pivot 0.5 the left edge is at -380. Without a parent rectangle the size is sizeDelta alone.
  const Vec2 size = parentSize * (anchorMax - anchorMin) + sizeDelta;
  return {-pivot * size, size};
}

Vec2 UiRect::AnchorReference() const {
  const UiRect* parent = parentRect();
  if (!parent) return Vec2(0);
  const Rect pr = parent->rect();
  return pr.min + pr.size * (anchorMin + (anchorMax - anchorMin) * pivot);
}

Vec2 UiRect::LocalXY() const {
  return Vec2(transform().localPosition());
}

Vec2 UiRect::anchoredPosition() const {
  const Vec2 local = LocalXY();
  return local == syncedLocal_ ? anchored_ : local - AnchorReference();
}

void UiRect::SetAnchoredPosition(Vec2 position) {
  anchored_ = position;
  const Vec2 target = AnchorReference() + position;
  syncedLocal_ = target;
  if (target != LocalXY()) transform().SetLocalPosition({target, transform().localPosition().z});
}

void UiRect::SetAnchors(Vec2 min, Vec2 max) {
  // Read before the anchors change, because a moved transform's offset is measured against the old
  // ones.
  const Vec2 kept = anchoredPosition();
  anchorMin = min;
  anchorMax = max;
  SetAnchoredPosition(kept);
}

void UiRect::Stretch() {
  anchorMin = Vec2(0);
  anchorMax = Vec2(1);
  sizeDelta = Vec2(0);
  SetAnchoredPosition(Vec2(0));
}

void UiRect::SyncToParent() {
  const Vec2 local = LocalXY();
  const Vec2 reference = AnchorReference();
  // The offset must be recovered before the target is computed, or the old one would undo the
  // move.
  if (local != syncedLocal_) anchored_ = local - reference;  // the transform was moved
  const Vec2 target = reference + anchored_;
  syncedLocal_ = target;
  if (target != local) transform().SetLocalPosition({target, transform().localPosition().z});
}

void UiRect::GetScreenCorners(Vec2 (&corners)[4]) const {
  const Rect r = rect();
  const Vec2 local[4] = {r.min, {r.max().x, r.min.y}, r.max(), {r.min.x, r.max().y}};
  const Mat4& m = transform().localToWorld();
  for (int i = 0; i < 4; ++i) corners[i] = Vec2(m * Vec4(local[i], 0, 1));
}

Rect UiRect::screenRect() const {
  Vec2 c[4];
  GetScreenCorners(c);
  Vec2 lo = c[0], hi = c[0];
  for (const Vec2& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return {lo, hi - lo};
}

Vec2 UiRect::ScreenToLocal(Vec2 screen) const {
  return Vec2(transform().InverseTransformPoint({screen, 0}));
}

bool UiRect::ContainsScreenPoint(Vec2 screen) const {
  return rect().Contains(ScreenToLocal(screen));
}

UiRect& CreateUiRect(Transform& parent, std::string name, Vec2 anchor, Vec2 size, Vec2 position,
                     Vec2 pivot) {
  GameObject& object = parent.gameObject().world().CreateObject(std::move(name), &parent);
  UiRect& rect = object.AddComponent<UiRect>();
  rect.SetAnchors(anchor, anchor);
  rect.pivot = pivot;
  rect.sizeDelta = size;
  rect.SetAnchoredPosition(position);
  return rect;
}

}  // namespace sr
