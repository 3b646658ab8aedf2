#include "platform/audio/late_clips.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"

namespace sr {

LateClips::LateClips(World& world, ClipLibrary& library, AudioBackend& backend,
                     std::vector<std::string> files, std::function<void()> arrived)
    : world_(world),
      library_(library),
      backend_(backend),
      files_(std::move(files)),
      arrived_(std::move(arrived)) {
  world_.AddSystem(*this);
}

LateClips::~LateClips() { world_.RemoveSystem(*this); }

// One file a frame: reading a sound costs a few milliseconds a second of it.
void LateClips::Draw() {
  const auto file = std::find_if(files_.begin(), files_.end(), [](const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
  });
  if (file == files_.end()) return;
  std::string error;
  std::unique_ptr<AudioClip> clip = AudioClip::Load(*file, error);
  files_.erase(file);
  if (!clip) {
    world_.log().Warning(error);
    return;
  }
  library_.Add(std::move(clip));
  library_.Preload(backend_);
  arrived_();
}

}  // namespace sr
