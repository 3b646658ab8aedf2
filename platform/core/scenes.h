#pragma once

#include <functional>
#include <optional>
#include <vector>

namespace sr {

class World;

// The build list: scene index -> the code that builds that scene's objects.
class Scenes {
 public:
  using Builder = std::function<void(World&)>;

  void SetBuildList(std::vector<Builder> builders) { builders_ = std::move(builders); }
  int sceneCount() const { return static_cast<int>(builders_.size()); }
  // The index of the scene loaded last; -1 before the first load.
  int activeIndex() const { return active_; }
  // Replaces the loaded scene at the end of this frame; an index outside the list is ignored.
  void Load(int index);
  bool loadPending() const { return pending_.has_value(); }

 private:
  friend class World;
  std::vector<Builder> builders_;
  int active_ = -1;
  std::optional<int> pending_;
};

}  // namespace sr
