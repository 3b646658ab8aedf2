/*
 * Looks once a frame for files still missing, loads those that have appeared into the library, and
 * then calls the callback once for the whole batch.
 */
#include "platform/audio/late_clips.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"

namespace sr {

LateClips::LateClips(World& world, ClipLibrary& library, std::vector<std::string> files,
                     std::function<void()> arrived)
    : world_(world), library_(library), files_(std::move(files)), arrived_(std::move(arrived)) {
  world_.AddSystem(*this);
}

LateClips::~LateClips() { world_.RemoveSystem(*this); }

void LateClips::Draw() {
  bool added = false;
  std::erase_if(files_, [this, &added](const std::string& path) {
    std::error_code ignored;
    if (!std::filesystem::exists(path, ignored)) return false;
    std::string error;
    if (std::unique_ptr<AudioClip> clip = AudioClip::Load(path, error)) {
      library_.Add(std::move(clip));
      added = true;
    } else {
      world_.log().Warning(error);
    }
    // Dropped from the list even when loading failed, so the warning is not repeated each frame.
    return true;
  });
  if (added) arrived_();
}

}  // namespace sr
