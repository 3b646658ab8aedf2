#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace sr::testing {

// A bare world stepped in whole frames of 1/60 s, with its log captured.
class AnimWorld {
 public:
  static constexpr Nanos kFrame = 16'666'667;

  AnimWorld() {
    world_.log().CaptureTo([this](const std::string& line) { log_.push_back(line); });
  }
  World& world() { return world_; }
  World* operator->() { return &world_; }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world_.Frame(kFrame);
  }
  const std::vector<std::string>& log() const { return log_; }

 private:
  World world_;
  std::vector<std::string> log_;
};

// Degrees between two rotations.
inline float AngleBetween(Quat a, Quat b) {
  // atan2 keeps small angles exact where acos of a dot product near 1 would not.
  const Quat d = glm::inverse(glm::normalize(a)) * glm::normalize(b);
  return glm::degrees(2 * std::atan2(glm::length(Vec3(d.x, d.y, d.z)), std::abs(d.w)));
}

}  // namespace sr::testing
