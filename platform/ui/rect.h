/*
 * A box with y growing upwards that stores one corner and a size, and works out the far corner and
 * the centre on each call.
 */
#pragma once

#include "platform/core/math.h"

namespace sr {

// An axis-aligned rectangle: its bottom-left corner and its size.
struct Rect {
  Vec2 min{0, 0};
  Vec2 size{0, 0};

  float x() const { return min.x; }
  float y() const { return min.y; }
  float width() const { return size.x; }
  float height() const { return size.y; }
  Vec2 max() const { return min + size; }
  Vec2 center() const { return min + size * 0.5f; }
  // Edges count as inside, so a point on a border shared by two rectangles is in both.
  bool Contains(Vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace sr
