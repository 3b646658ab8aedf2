#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sr {

class AudioBackend;
class Log;

// A named piece of sound held in memory: 16-bit samples, mono or stereo, interleaved.
// Mono clips can be placed in the world; stereo clips (music) always play as they are.
class AudioClip {
 public:
  AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate);

  // Reads a WAV or OGG file (any format libsndfile decodes, mono or stereo); the clip is
  // named after the file without its folder and extension. Null, with one sentence in
  // `error`, when the file cannot be read.
  static std::unique_ptr<AudioClip> Load(const std::string& path, std::string& error);

  const std::string& name() const { return name_; }
  // Empty once dropped.
  const std::vector<std::int16_t>& samples() const { return samples_; }
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  // Sample frames (one sample per channel each).
  std::size_t frames() const { return frames_; }
  // Seconds at pitch 1.
  double length() const { return static_cast<double>(frames()) / sampleRate_; }
  // Unique for the life of the program, so backends can cache their copy of the samples.
  std::uint64_t id() const { return id_; }
  // Lets go of the samples once a backend holds its own copy; frames and length stay.
  void DropSamples() { std::vector<std::int16_t>().swap(samples_); }

 private:
  std::string name_;
  std::vector<std::int16_t> samples_;
  std::size_t frames_;
  int channels_;
  int sampleRate_;
  std::uint64_t id_;
};

// The game's sounds by name: every .wav and .ogg file of one folder.
class ClipLibrary {
 public:
  // Loads the folder's sound files, adding to what is already held. A missing folder, an
  // unreadable file or a second file of a name already held is one warning each in `log`;
  // returns the number of clips added.
  int LoadFolder(const std::string& folder, Log& log);
  // The sounds folder of the game's assets: $STACKRUN_ASSETS/sounds when set, else
  // assets/sounds beside the working directory.
  static std::string DefaultFolder();

  // Clips are never replaced, so sources' pointers stay good: a clip whose name is already
  // held is dropped and the held one returned.
  const AudioClip& Add(std::unique_ptr<AudioClip> clip);
  // Null when no clip has that name.
  const AudioClip* Find(std::string_view name) const;
  const std::vector<std::unique_ptr<AudioClip>>& clips() const { return clips_; }
  // Hands every clip to `backend` before play; clips it has its own copy of drop theirs, so
  // a sound is not held twice (or at all when there is no sound card).
  void Preload(AudioBackend& backend);

 private:
  std::vector<std::unique_ptr<AudioClip>> clips_;  // stable addresses for sources' pointers
};

}  // namespace sr
