#pragma once

#include <vector>

#include "platform/render/drawable.h"
#include "platform/core/math.h"

namespace sr {

// A ribbon left behind its scene object: points are dropped as it moves and fade out after
// `time` seconds. Switching it off hides it; Clear() forgets every point.
class TrailRenderer : public Drawable {
 public:
  TrailRenderer() : Drawable(Kind::Trail) {}
  struct Point {
    Vec3 position;
    double born;  // seconds of clock time
  };

  float time = 0.5f;          // seconds a point stays
  float startWidth = 0.4f;    // world units at the head
  float endWidth = 0;         // world units at the tail
  float minVertexDistance = 0.1f;  // world units between points
  Color startColor{1, 1, 1, 0.8f};
  Color endColor{1, 1, 1, 0};
  int maxPoints = 256;

  void Clear();
  // Oldest first; the head is the object's position now.
  const std::vector<Point>& points() const { return points_; }
  // Age 0 ... 1 of a point, 1 at the end of its time.
  float Age(const Point& point) const;

 protected:
  void OnCreate() override;
  void OnLateTick() override;

 private:
  std::vector<Point> points_;
};

}  // namespace sr
