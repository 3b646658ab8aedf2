/*
 * A component that turns the engine's callbacks into lines of text in a log the test owns, so that
 * their order and frames can be compared as plain strings. Several recorders may share one log,
 * told apart by their names.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/core/world.h"

namespace sr::testing {

// Writes "<name>:<callback>@<frame>" for every engine callback it receives.
class Recorder : public Component {
 public:
  explicit Recorder(std::vector<std::string>& log, std::string name = "r")
      : log_(log), name_(std::move(name)) {}

  void Note(const std::string& what) {
    log_.push_back(name_ + ":" + what + "@" + std::to_string(world().time().frameCount()));
  }

 protected:
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnFirstFrame() override { Note("first"); }
  void OnTick() override { Note("tick"); }
  void OnLateTick() override { Note("late"); }
  void OnPhysicsTick() override { Note("physics"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

 private:
  // Held by reference: the vector must outlive the component, whose disable and destroy callbacks
  // still write to it.
  std::vector<std::string>& log_;
  std::string name_;
};

}  // namespace sr::testing
