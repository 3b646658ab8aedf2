/*
 * Turns sound files into clips held in memory and keeps them in a list searched by name.
 * LoadFolder collects the paths, sorts them, decodes each through AudioClip::Load and passes the
 * good ones to Add. Preload comes after loading: it offers the held clips to a backend, and those
 * the backend has copied give up their samples, while their name, id and length remain.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "platform/audio/audio_backend.h"
#include "platform/audio/sound_file.h"
#include "platform/core/log.h"

namespace sr {

namespace {

std::uint64_t NextClipId() {
  static std::atomic<std::uint64_t> next{1};
  // Only uniqueness matters here, so the increment needs no ordering with other memory.
  return next.fetch_add(1, std::memory_order_relaxed);
}

bool IsSoundFile(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".wav" || ext == ".ogg";
}

}  // namespace

// Frames are counted from the member, since the parameter has already been moved from; this relies
// on samples_ being declared before frames_. 88200 samples in 2 channels make 44100 frames.
// `channels` must not be 0.
AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels,
                     int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      frames_(samples_.size() / static_cast<std::size_t>(channels)),
      channels_(channels),
      sampleRate_(sampleRate),
      id_(NextClipId()) {}

std::unique_ptr<AudioClip> AudioClip::Load(const std::string& path, std::string& error) {
  DecodedSound sound;
  if (!DecodeSoundFile(path, sound, error)) return nullptr;
  if (sound.channels != 1 && sound.channels != 2) {
    error = "The sound " + path + " has " + std::to_string(sound.channels) +
            " channels; only mono and stereo are played.";
    return nullptr;
  }
  if (sound.samples.empty()) {
    error = "The sound " + path + " holds no samples.";
    return nullptr;
  }
  return std::make_unique<AudioClip>(std::filesystem::path(path).stem().string(),
                                     std::move(sound.samples), sound.channels, sound.sampleRate);
}

int ClipLibrary::LoadFolder(const std::string& folder, Log& log) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file() && IsSoundFile(entry.path())) files.push_back(entry.path());
  // A folder that fails to open gives an end iterator, so the loop above runs zero times and the
  // failure is picked up here.
  if (ec) {
    log.Warning("Cannot open the sounds folder " + folder + ": " + ec.message() + ".");
    return 0;
  }
  // Folder order differs between machines; the replacement rule must not.
  std::sort(files.begin(), files.end());
  int loaded = 0;
  for (const auto& path : files) {
    std::string error;
    auto clip = AudioClip::Load(path.string(), error);
    if (!clip) {
      log.Warning(error);
    } else if (Find(clip->name())) {
      // Names leave out the extension, so with jump.ogg and jump.wav in one folder the .ogg sorts
      // first and the .wav is skipped.
      log.Warning("The sound " + path.string() + " is skipped: a sound named \"" + clip->name() +
                  "\" is already loaded.");
    } else {
      Add(std::move(clip));
      ++loaded;
    }
  }
  return loaded;
}

std::string ClipLibrary::DefaultFolder() {
  // A variable that is set but empty counts as not set.
  if (const char* assets = std::getenv("STACKRUN_ASSETS"); assets && *assets)
    return (std::filesystem::path(assets) / "sounds").string();
  return (std::filesystem::path("assets") / "sounds").string();
}

const AudioClip& ClipLibrary::Add(std::unique_ptr<AudioClip> clip) {
  // The rejected clip is destroyed on return, so callers must go on with the returned reference.
  if (const AudioClip* held = Find(clip->name())) return *held;
  return *clips_.emplace_back(std::move(clip));
}

// Dropped samples are gone for good: a different backend preloaded later would be handed an empty
// clip.
void ClipLibrary::Preload(AudioBackend& backend) {
  for (const auto& clip : clips_)
    if (backend.Preload(*clip)) clip->DropSamples();
}

const AudioClip* ClipLibrary::Find(std::string_view name) const {
  for (const auto& clip : clips_)
    if (clip->name() == name) return clip.get();
  return nullptr;
}

}  // namespace sr
