/*
 * Decodes a whole Ogg Vorbis file to interleaved 16-bit samples through stb_vorbis.
 */
#include "platform/audio/sound_file.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <cstdlib>

namespace sr {

bool DecodeSoundFile(const std::string& path, DecodedSound& sound, std::string& error) {
  int channels = 0, rate = 0;
  short* samples = nullptr;
  const int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &samples);
  if (frames < 0 || !samples) {
    error = "Cannot read the sound " + path + ": it is not an Ogg Vorbis file.";
    return false;
  }
  sound.channels = channels;
  sound.sampleRate = rate;
  // The count is per channel, hence the multiplication. The decoder allocates its buffer with
  // malloc, so it is copied, then freed.
  sound.samples.assign(samples, samples + static_cast<std::size_t>(frames) * channels);
  std::free(samples);
  return true;
}

}  // namespace sr
