#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sr {

struct DecodedSound {
  std::vector<std::int16_t> samples;  // interleaved
  int channels = 0;
  int sampleRate = 0;  // frames per second
};

// Reads a whole sound file; false with one sentence in `error` when it cannot. The desktop
// reads what libsndfile reads; the web build reads Ogg Vorbis, the form its sounds are packed in.
bool DecodeSoundFile(const std::string& path, DecodedSound& sound, std::string& error);

}  // namespace sr
