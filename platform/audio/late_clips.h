#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace sr {

class AudioBackend;
class ClipLibrary;

// Sound files that come after start-up (a web page fetches the music once the game shows).
// Each is read into the library and handed to the audio backend in a frame after its file is
// there, one a frame, then `arrived` is told; a file that cannot be read is one warning.
class LateClips final : public System {
 public:
  LateClips(World& world, ClipLibrary& library, AudioBackend& backend,
            std::vector<std::string> files, std::function<void()> arrived);
  ~LateClips() override;
  LateClips(const LateClips&) = delete;
  LateClips& operator=(const LateClips&) = delete;

  void Draw() override;
  bool waiting() const { return !files_.empty(); }

 private:
  World& world_;
  ClipLibrary& library_;
  AudioBackend& backend_;
  std::vector<std::string> files_;  // not there yet
  std::function<void()> arrived_;
};

}  // namespace sr
