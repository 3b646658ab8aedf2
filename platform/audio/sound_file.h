#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace sr {

// A sound file read a piece at a time: opening it reads only its header, so a game can know
// every sound's length at start and decode each only when it is first heard, and music can
// be played without ever being held whole. The desktop reads what libsndfile reads; the web
// build reads Ogg Vorbis, the form its sounds are packed in.
class SoundStream {
 public:
  // Null, with one sentence in `error`, when the file cannot be read.
  static std::unique_ptr<SoundStream> Open(const std::string& path, std::string& error);
  virtual ~SoundStream() = default;

  // Up to `frames` sample frames into `out` (interleaved, channels() per frame); fewer at the
  // end of the sound and 0 after it.
  virtual std::size_t Read(std::int16_t* out, std::size_t frames) = 0;
  // Back to the first frame, for a sound that loops; false when the file cannot seek.
  virtual bool Rewind() = 0;

  int channels() const { return channels_; }
  int sampleRate() const { return sampleRate_; }  // frames per second
  std::size_t frames() const { return frames_; }   // of the whole sound, from the header

 protected:
  SoundStream(int channels, int sampleRate, std::size_t frames)
      : channels_(channels), sampleRate_(sampleRate), frames_(frames) {}

 private:
  int channels_;
  int sampleRate_;
  std::size_t frames_;
};

}  // namespace sr
