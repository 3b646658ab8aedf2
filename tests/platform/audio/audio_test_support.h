#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace sr::testing {

// A steady 440 Hz tone at half of full scale: easy to hear, easy to measure.
inline AudioClip Tone(std::string name, double seconds, int channels = 1) {
  constexpr int kRate = 44100;
  const auto frames = static_cast<std::size_t>(seconds * kRate);
  std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
          static_cast<std::int16_t>(16384 * std::sin(2 * 3.14159265358979 * 440 * i / kRate));
  return AudioClip(std::move(name), std::move(samples), channels, kRate);
}

// Root mean square of one channel (0 left, 1 right) of interleaved stereo.
inline double Rms(const std::vector<float>& stereo, int channel) {
  double sum = 0;
  for (std::size_t i = static_cast<std::size_t>(channel); i < stereo.size(); i += 2)
    sum += static_cast<double>(stereo[i]) * stereo[i];
  return std::sqrt(sum / static_cast<double>(stereo.size() / 2));
}
inline double Rms(const std::vector<float>& stereo) {
  return std::sqrt((Rms(stereo, 0) * Rms(stereo, 0) + Rms(stereo, 1) * Rms(stereo, 1)) / 2);
}

}  // namespace sr::testing
