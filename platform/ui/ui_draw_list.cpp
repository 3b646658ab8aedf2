/*
 * Decides from geometry, colour and fill which UI quads are worth drawing, and batches them.
 * FirstVisibleQuad finds where in the list to start, QuadShows judges a single quad, and
 * UiRunGrouper::Group takes a start index and a kind per quad to build the runs. The grouper
 * reuses its storage, so its runs hold only until the next Group.
 */
#include "platform/ui/ui_draw_list.h"

#include <algorithm>
#include <cmath>

namespace sr {

namespace {

// Whether the quad is a flat, opaque, square-cornered rectangle over every pixel of `screen`.
bool HidesScreen(const UiQuad& q, Vec2 screen) {
  if (q.texture != UiTexture::None || q.color.a < 1 || q.cornerRadius > 0) return false;
  if (q.fill == UiFill::Radial360 && q.fillAmount < 1) return false;
  // Axis-aligned, in either direction along each axis.
  if (q.axisX.y != 0 || q.axisY.x != 0) return false;
  // An axis may point left or down, so the sides are sorted: origin.x = 1920 with axisX.x = -1920
  // still spans 0 to 1920.
  const float left = std::min(q.origin.x, q.origin.x + q.axisX.x);
  const float right = std::max(q.origin.x, q.origin.x + q.axisX.x);
  const float bottom = std::min(q.origin.y, q.origin.y + q.axisY.y);
  const float top = std::max(q.origin.y, q.origin.y + q.axisY.y);
  return left <= 0 && bottom <= 0 && right >= screen.x && top >= screen.y;
}

// Edges within this many pixels count as touching: their smoothed edges may share a pixel.
constexpr float kTouchMargin = 1;  // pixels

}  // namespace

UiRunGrouper::Box UiRunGrouper::BoundsOf(const UiQuad& q) {
  const Vec2 corners[3] = {q.origin + q.axisX, q.origin + q.axisY, q.origin + q.axisX + q.axisY};
  Box box{q.origin, q.origin};
  for (Vec2 c : corners) {
    box.min = glm::min(box.min, c);
    box.max = glm::max(box.max, c);
  }
  return box;
}

bool QuadShows(const UiQuad& q, Vec2 screen) {
  const bool outlined = q.texture == UiTexture::Glyphs && q.outlineColor.a > kFaintestUiAlpha;
  if (q.color.a <= kFaintestUiAlpha && !outlined) return false;
  if (q.fill == UiFill::Radial360 && q.fillAmount <= 0) return false;
  const float area = q.axisX.x * q.axisY.y - q.axisX.y * q.axisY.x;  // square pixels, signed
  if (area == 0) return false;
  const UiRunGrouper::Box box = UiRunGrouper::BoundsOf(q);
  return box.max.x > 0 && box.max.y > 0 && box.min.x < screen.x && box.min.y < screen.y;
}

void UiRunGrouper::Group(const UiDrawList& list, std::size_t firstQuad,
                         const std::vector<int>& kinds) {
  for (std::size_t r = 0; r < runCount_; ++r) runs_[r].quads.clear();
  runCount_ = 0;
  // Indexed like the list itself. Entries of skipped quads keep old values, but no run refers to
  // them.
  boxes_.resize(list.quads.size());
  for (std::size_t i = firstQuad; i < list.quads.size(); ++i) {
    if (kinds[i] < 0) continue;
    const Box box = BoundsOf(list.quads[i]);
    // Both boxes of a pair grow, so a quad ending at x = 100 overlaps one starting at 101.5 but
    // not one starting at 102.
    boxes_[i] = {box.min - Vec2(kTouchMargin), box.max + Vec2(kTouchMargin)};
    auto overlaps = [&](std::uint32_t other) {
      const Box& o = boxes_[other];
      return o.min.x < boxes_[i].max.x && boxes_[i].min.x < o.max.x &&
             o.min.y < boxes_[i].max.y && boxes_[i].min.y < o.max.y;
    };
    // Walk back over the later runs while the quad may pass under them.
    std::size_t target = runCount_;
    for (std::size_t r = runCount_; r-- > 0;) {
      // The kind is tested before the overlap: a quad may overlap its own run, as it is appended
      // and so drawn last there. With kinds 0, 1, 0, the third quad joins the first run unless it
      // overlaps the second quad.
      if (runs_[r].kind == kinds[i]) {
        target = r;
        break;
      }
      if (std::any_of(runs_[r].quads.begin(), runs_[r].quads.end(), overlaps)) break;
    }
    if (target == runCount_) {
      if (runs_.size() == runCount_) runs_.emplace_back();
      runs_[runCount_++].kind = kinds[i];
    }
    runs_[target].quads.push_back(static_cast<std::uint32_t>(i));
  }
}

std::size_t FirstVisibleQuad(const UiDrawList& list, Vec2 screen, bool& covered) {
  for (std::size_t i = list.quads.size(); i-- > 0;) {
    if (HidesScreen(list.quads[i], screen)) {
      covered = true;
      return i;
    }
  }
  covered = false;
  return 0;
}

bool RadialFillCovers(Vec2 st, float fillAmount, float startDegrees, bool clockwise) {
  if (fillAmount >= 1) return true;
  if (fillAmount <= 0) return false;
  // For a quarter fill clockwise from 90 degrees, the point (1, 0.5) comes to 90 and is shown,
  // while (0, 0.5) comes to 270 and is not.
  const Vec2 d = st - Vec2(0.5f);
  float degrees = std::atan2(d.y, d.x) * 57.2957795f - startDegrees;
  if (clockwise) degrees = -degrees;
  degrees = Repeat(degrees, 360.0f);
  return degrees <= fillAmount * 360.0f;
}

}  // namespace sr
