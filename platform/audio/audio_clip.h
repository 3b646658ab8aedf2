#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sr {

class Log;

class SoundStream;

// A named piece of sound: 16-bit samples, mono or stereo, interleaved. Mono clips can be
// placed in the world; stereo clips (music) always play as they are. A clip read from a file
// knows its length from the file's header and decodes its samples only when first asked.
class AudioClip {
 public:
  // A sound made in memory (tones, tests): its samples are held from the start.
  AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate);

  // Reads the header of a WAV or OGG file (any format libsndfile decodes, mono or stereo);
  // the clip is named after the file without its folder and extension. Null, with one
  // sentence in `error`, when the file cannot be read.
  static std::unique_ptr<AudioClip> Load(const std::string& path, std::string& error);

  const std::string& name() const { return name_; }
  // Decoded from the clip's file on the first call; empty when the file can no longer be read.
  const std::vector<std::int16_t>& samples() const;
  // A backend that holds its own copy lets a clip read from a file drop its samples, which
  // it can decode again; a clip made in memory keeps them.
  void ReleaseSamples() const;
  // The samples are in memory now.
  bool decoded() const { return decoded_; }
  // Sounds this long (music) are read a piece at a time as they play, never held whole.
  bool streamed() const { return !path_.empty() && length() > kStreamedSeconds; }
  // The clip's file read from its start; null for a clip made in memory or a file gone.
  std::unique_ptr<SoundStream> OpenStream() const;
  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }
  // Sample frames (one sample per channel each).
  std::size_t frames() const { return frames_; }
  // Seconds at pitch 1.
  double length() const { return static_cast<double>(frames()) / sampleRate_; }
  // Unique for the life of the program, so backends can cache their copy of the samples.
  std::uint64_t id() const { return id_; }

  static constexpr double kStreamedSeconds = 8;

 private:
  AudioClip(std::string name, std::string path, std::size_t frames, int channels, int sampleRate);

  std::string name_;
  std::string path_;  // empty for a clip made in memory
  mutable std::vector<std::int16_t> samples_;
  mutable bool decoded_;  // samples_ holds the whole sound
  std::size_t frames_;
  int channels_;
  int sampleRate_;
  std::uint64_t id_;
};

// The game's sounds by name: every .wav and .ogg file of one folder.
class ClipLibrary {
 public:
  // Reads the headers of the folder's sound files, adding to what is already held. A missing folder, an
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

 private:
  std::vector<std::unique_ptr<AudioClip>> clips_;  // stable addresses for sources' pointers
};

}  // namespace sr
