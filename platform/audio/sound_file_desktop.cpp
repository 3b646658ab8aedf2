/*
 * Decodes a whole file to interleaved 16-bit samples through libsndfile.
 */
#include "platform/audio/sound_file.h"

#include <sndfile.h>

namespace sr {

bool DecodeSoundFile(const std::string& path, DecodedSound& sound, std::string& error) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  if (!file) {
    error = "Cannot read the sound " + path + ": " + sf_strerror(nullptr) + ".";
    return false;
  }
  sound.channels = info.channels;
  sound.sampleRate = info.samplerate;
  sound.samples.resize(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
  const sf_count_t read = sound.samples.empty() ? 0 : sf_readf_short(file, sound.samples.data(), info.frames);
  sf_close(file);
  // The read counts frames, not samples: 1000 stereo frames fill 2000 values. Trimming drops the
  // zeros left when fewer frames arrive than the header announced.
  sound.samples.resize(static_cast<std::size_t>(read > 0 ? read : 0) * static_cast<std::size_t>(info.channels));
  return true;
}

}  // namespace sr
