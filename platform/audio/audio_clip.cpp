/*
 * Turns sound files into named clips and keeps them in a library looked up by name. Loading reads
 * only a file's header; the samples are decoded when samples() is first called, and can be dropped
 * and decoded again because the clip remembers its path. An empty path marks a clip made in
 * memory, whose samples exist nowhere else. LoadFolder feeds Load's results through Find and Add,
 * so the first clip of a name stays.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "platform/audio/sound_file.h"
#include "platform/core/log.h"

namespace sr {

namespace {

std::uint64_t NextClipId() {
  // Counts from 1. Relaxed order is enough, since callers need only distinct numbers and no other
  // data is published through the counter.
  static std::atomic<std::uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

bool IsSoundFile(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  // The cast to unsigned char matters: std::tolower is undefined for negative values other than
  // EOF.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".wav" || ext == ".ogg";
}

}  // namespace

// `channels` must not be 0, as it divides the sample count: 6 stereo samples make 3 frames. The
// count is taken from the member, because the argument has been moved from by then.
AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels,
                     int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      decoded_(true),
      frames_(samples_.size() / static_cast<std::size_t>(channels)),
      channels_(channels),
      sampleRate_(sampleRate),
      id_(NextClipId()) {}

AudioClip::AudioClip(std::string name, std::string path, std::size_t frames, int channels,
                     int sampleRate)
    : name_(std::move(name)),
      path_(std::move(path)),
      decoded_(false),
      frames_(frames),
      channels_(channels),
      sampleRate_(sampleRate),
      id_(NextClipId()) {}

std::unique_ptr<AudioClip> AudioClip::Load(const std::string& path, std::string& error) {
  const std::unique_ptr<SoundStream> sound = SoundStream::Open(path, error);
  if (!sound) return nullptr;
  if (sound->channels() != 1 && sound->channels() != 2) {
    error = "The sound " + path + " has " + std::to_string(sound->channels()) +
            " channels; only mono and stereo are played.";
    return nullptr;
  }
  if (sound->frames() == 0 || sound->sampleRate() <= 0) {
    error = "The sound " + path + " holds no samples.";
    return nullptr;
  }
  return std::unique_ptr<AudioClip>(new AudioClip(std::filesystem::path(path).stem().string(),
                                                  path, sound->frames(), sound->channels(),
                                                  sound->sampleRate()));
}

const std::vector<std::int16_t>& AudioClip::samples() const {
  if (decoded_) return samples_;
  // Set before the file is opened, so a failed decode is not tried again on each call;
  // ReleaseSamples clears it.
  decoded_ = true;
  if (const std::unique_ptr<SoundStream> sound = OpenStream()) {
    samples_.resize(frames_ * static_cast<std::size_t>(channels_));
    // Shrinks to the frames really decoded, which may be fewer than the header promised.
    samples_.resize(sound->Read(samples_.data(), frames_) * static_cast<std::size_t>(channels_));
  }
  return samples_;
}

void AudioClip::ReleaseSamples() const {
  if (path_.empty()) return;
  // Swapping with an empty vector gives the memory back, which clear() need not do. Data pointers
  // taken from samples() are invalid afterwards.
  std::vector<std::int16_t>().swap(samples_);
  decoded_ = false;
}

std::unique_ptr<SoundStream> AudioClip::OpenStream() const {
  if (path_.empty()) return nullptr;
  std::string ignored;
  return SoundStream::Open(path_, ignored);
}

int ClipLibrary::LoadFolder(const std::string& folder, Log& log) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.is_regular_file() && IsSoundFile(entry.path())) files.push_back(entry.path());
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
  if (const char* assets = std::getenv("STACKRUN_ASSETS"); assets && *assets)
    return (std::filesystem::path(assets) / "sounds").string();
  return (std::filesystem::path("assets") / "sounds").string();
}

const AudioClip& ClipLibrary::Add(std::unique_ptr<AudioClip> clip) {
  // The new clip is destroyed on return, so callers must go on with the returned reference.
  if (const AudioClip* held = Find(clip->name())) return *held;
  return *clips_.emplace_back(std::move(clip));
}

const AudioClip* ClipLibrary::Find(std::string_view name) const {
  for (const auto& clip : clips_)
    if (clip->name() == name) return clip.get();
  return nullptr;
}

}  // namespace sr
