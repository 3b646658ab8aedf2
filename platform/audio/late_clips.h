#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace sr {

class ClipLibrary;

// Sound files that come after start-up (a web page fetches the music once the game shows).
// Each joins the library in the first frame its file is there, and `arrived` is told; a file
// that cannot be read is one warning in the log.
class LateClips final : public System {
 public:
  LateClips(World& world, ClipLibrary& library, std::vector<std::string> files,
            std::function<void()> arrived);
  ~LateClips() override;
  LateClips(const LateClips&) = delete;
  LateClips& operator=(const LateClips&) = delete;

  void Draw() override;
  bool waiting() const { return !files_.empty(); }

 private:
  World& world_;
  ClipLibrary& library_;
  std::vector<std::string> files_;  // not there yet
  std::function<void()> arrived_;
};

}  // namespace sr
