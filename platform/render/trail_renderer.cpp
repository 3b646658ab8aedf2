/*
 * Drops expired points from the front on each late tick, then adds the object's position at the
 * back if it is far enough from the newest point, so the oldest lead.
 */
#include "platform/render/trail_renderer.h"

#include <algorithm>

#include "platform/core/world.h"

namespace sr {

void TrailRenderer::OnCreate() { points_.reserve(static_cast<std::size_t>(std::max(2, maxPoints))); }

void TrailRenderer::Clear() { points_.clear(); }

float TrailRenderer::Age(const Point& point) const {
  // Without this, a zero time would divide by zero below.
  if (time <= 0) return 1;
  return Clamp(static_cast<float>((world().time().time() - point.born) / time), 0.0f, 1.0f);
}

void TrailRenderer::OnLateTick() {
  const double now = world().time().time();
  const auto expired = std::find_if(points_.begin(), points_.end(),
                                    [&](const Point& p) { return now - p.born < time; });
  points_.erase(points_.begin(), expired);
  const Vec3 here = transform().position();
  if (!points_.empty() && glm::distance(points_.back().position, here) < minVertexDistance) return;
  // A full trail loses its oldest point to make room; the limit is never below 2.
  if (static_cast<int>(points_.size()) >= std::max(2, maxPoints)) points_.erase(points_.begin());
  points_.push_back({here, now});
}

}  // namespace sr
