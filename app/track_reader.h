#pragma once

#include <limits>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/world.h"
#include "platform/render/mesh.h"

namespace sr {

class Ground;
class JumpRamp;
class Obstacle;
class Ramp;

// Where the box trigger on `object` stands in the world, turned and scaled with it: what a
// player sees of a gate, an obstacle or a ramp.
bool BoxInWorld(const GameObject& object, Bounds& out);

// What a player sees of the track ahead of the character runner: the obstacles still
// standing, the floor's gaps, and the jump ramps and ramps that carry it over a gap.
class TrackReader {
 public:
  // At the start of an attempt, once the level is built.
  void Read(World& world);
  bool empty() const { return obstacles_.empty() && grounds_.empty(); }

  // The x to steer for with the runner at (x, z): clear of the obstacles and gaps ahead, the
  // nearer ones first, on the jump ramp or ramp that clears a gap across the whole floor, and
  // otherwise as near `preferred` as may be. A hazard whose place along the track is in
  // `misjudged` is taken the wrong way: its safe side looks like the unsafe one. Hazards that
  // begin beyond `heedUntil` are not weighed yet.
  float Lane(float x, float z, float preferred, const std::vector<float>& misjudged = {},
             float heedUntil = std::numeric_limits<float>::infinity()) const;
  // Where the hazards within sight of the runner at `z` stand along the track, one entry for
  // the obstacles or gap pieces at each place, nearest first.
  void HazardsAhead(float z, std::vector<float>& out) const;

 private:
  // A stretch of track where x must stay inside [lo, hi] (or outside it, for an obstacle),
  // for the hazard that stands at `at`.
  struct Rule {
    float zStart;
    float zEnd;
    float lo;
    float hi;
    bool keepInside;
    float at;
  };
  void Rules(float z, std::vector<Rule>& out) const;
  bool Launcher(float gapStart, Rule& out) const;

  std::vector<Ref<Obstacle>> obstacles_;
  std::vector<Ref<Ground>> grounds_;
  std::vector<Ref<JumpRamp>> jumpRamps_;
  std::vector<Ref<Ramp>> ramps_;
  mutable std::vector<Rule> rules_;  // reused every frame
};

}  // namespace sr
