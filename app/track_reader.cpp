#include "app/track_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/level/ground.h"
#include "game/level/jump_ramp.h"
#include "game/level/obstacle.h"
#include "game/level/ramp.h"
#include "platform/physics/box_collider.h"

namespace sr {
namespace {

constexpr float kLane = 2.7f;          // the farthest it steers from the middle
constexpr float kBody = 0.5f;          // the runner's half-width
constexpr float kMargin = 0.35f;       // room it keeps from an edge, world units
constexpr float kSight = 32;           // world units of track it reads ahead
constexpr float kNear = 6;             // hazards nearer than this count in full
constexpr float kFade = 8;             // farther ones count less per this many units
constexpr float kLauncherReach = 8;    // a jump or ramp this far before a gap clears it
constexpr float kStep = 0.1f;          // spacing of the lanes it weighs
constexpr float kFloorPiece = 10;      // length of a piece of floor with gaps, world units
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// World x range of a box trigger on `object`.
bool Across(const GameObject& object, float& lo, float& hi) {
  Bounds box;
  if (!BoxInWorld(object, box)) return false;
  lo = box.min.x;
  hi = box.max.x;
  return true;
}

template <class T>
void Collect(World& world, std::vector<Ref<T>>& out) {
  out.clear();
  std::vector<T*> found;
  world.FindObjectsOfType(found);
  for (T* item : found) out.emplace_back(item);
}

}  // namespace

bool BoxInWorld(const GameObject& object, Bounds& out) {
  const BoxCollider* box = object.GetComponent<BoxCollider>();
  if (!box) return false;
  const Mat4& toWorld = object.transform().localToWorld();
  const Vec3 centre = Vec3(toWorld * Vec4(box->center, 1));
  Vec3 half(0);
  for (int axis = 0; axis < 3; ++axis)
    half += glm::abs(Vec3(toWorld[axis])) * (box->size[axis] / 2);
  out = {centre - half, centre + half};
  return true;
}

void TrackReader::Read(World& world) {
  Collect(world, obstacles_);
  Collect(world, grounds_);
  Collect(world, jumpRamps_);
  Collect(world, ramps_);
}

bool TrackReader::Launcher(float gapStart, Rule& out) const {
  for (const auto& ref : jumpRamps_) {
    const JumpRamp* ramp = ref.get();
    if (!ramp) continue;
    const float z = ramp->transform().position().z;
    float lo = 0, hi = 0;
    if (z > gapStart - kLauncherReach && z <= gapStart && Across(ramp->gameObject(), lo, hi)) {
      out = {z - kNear, gapStart + kFloorPiece, lo - kBody + kMargin, hi + kBody - kMargin, true,
             gapStart};
      return true;
    }
  }
  for (const auto& ref : ramps_) {
    const Ramp* ramp = ref.get();
    const GameObject* run = ramp ? ramp->straightPart.get() : nullptr;
    if (!run) continue;
    const float z = ramp->transform().position().z;
    float lo = 0, hi = 0;
    if (z > gapStart - kLauncherReach && z <= gapStart && Across(*run, lo, hi)) {
      // The whole of the body on the run, from the foot of the slope to past the gap.
      out = {z - kNear, gapStart + kFloorPiece, lo + kBody + kMargin, hi - kBody - kMargin, true,
             gapStart};
      return true;
    }
  }
  return false;
}

void TrackReader::Rules(float z, std::vector<Rule>& out) const {
  out.clear();
  for (const auto& ref : obstacles_) {
    const Obstacle* obstacle = ref.get();
    float lo = 0, hi = 0;
    // One the blade has cut down is as good as gone.
    if (!obstacle || obstacle->willBeDestroyed || !Across(obstacle->gameObject(), lo, hi))
      continue;
    const float at = obstacle->transform().position().z;
    if (at + 1 < z || at > z + kSight) continue;
    out.push_back({at - 1, at + 1, lo - kBody - kMargin, hi + kBody + kMargin, false, at});
  }
  for (const auto& ref : grounds_) {
    const Ground* ground = ref.get();
    if (!ground) continue;
    const float start = ground->transform().position().z;
    const float end = start + kFloorPiece;
    if (end < z || start > z + kSight) continue;
    if (ground->isLeftGroundGap && ground->isRightGroundGap) {
      Rule launch{};
      if (Launcher(start, launch)) out.push_back(launch);
    } else if (ground->isLeftGroundGap) {
      out.push_back({start, end, kMargin + kBody, kInfinity, true, start});
    } else if (ground->isRightGroundGap) {
      out.push_back({start, end, -kInfinity, -kMargin - kBody, true, start});
    }
  }
}

void TrackReader::HazardsAhead(float z, std::vector<float>& out) const {
  out.clear();
  Rules(z, rules_);
  for (const Rule& rule : rules_)
    if (std::find(out.begin(), out.end(), rule.at) == out.end()) out.push_back(rule.at);
  std::sort(out.begin(), out.end());
}

float TrackReader::Lane(float x, float z, float preferred, const std::vector<float>& misjudged,
                        float heedUntil) const {
  Rules(z, rules_);
  std::erase_if(rules_, [heedUntil](const Rule& rule) { return rule.zStart > heedUntil; });
  if (rules_.empty()) return preferred;
  float best = x;
  float bestCost = kInfinity;
  for (float lane = -kLane; lane <= kLane + 1e-4f; lane += kStep) {
    float cost = 0.002f * std::fabs(lane - x) + 0.01f * std::fabs(lane - preferred);
    for (const Rule& rule : rules_) {
      if (rule.zEnd < z) continue;
      const float ahead = std::max(0.0f, rule.zStart - z);
      const float weight = 1 / (1 + std::max(0.0f, ahead - kNear) / kFade);
      const bool inside = lane >= rule.lo && lane <= rule.hi;
      const bool wrongWay =
          std::find(misjudged.begin(), misjudged.end(), rule.at) != misjudged.end();
      if (inside != (rule.keepInside != wrongWay)) cost += weight;
    }
    if (cost < bestCost) {
      bestCost = cost;
      best = lane;
    }
  }
  return best;
}

}  // namespace sr
