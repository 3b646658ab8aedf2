#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace sr::synth {

inline constexpr int kRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(double midi);

// One sound being built: mono or stereo, float samples of any level until Normalize.
// A looping track wraps whatever is mixed past its end back to its start, so the join is
// seamless.
class Track {
 public:
  Track(int channels, double seconds, bool loop = false);

  int channels() const { return static_cast<int>(data_.size()); }
  std::size_t frames() const { return data_[0].size(); }
  bool loop() const { return loop_; }
  std::vector<float>& channel(int c) { return data_[c]; }
  const std::vector<float>& channel(int c) const { return data_[c]; }

  // Adds a mono sound at `seconds`, panned from -1 (left) to 1 (right) on a stereo track.
  void Mix(const std::vector<float>& sound, double seconds, float gain, float pan = 0);
  // Adds another track of the same shape, sample for sample.
  void Mix(const Track& other, float gain);
  // Scales so the loudest sample sits at `peakDb` decibels below full scale.
  void Normalize(double peakDb);
  // Ramps the last `seconds` down to silence, so a one-shot never ends on a click.
  void FadeOut(double seconds);
  float Peak() const;

 private:
  std::vector<std::vector<float>> data_;
  bool loop_;
};

// A short linear ramp at both ends of a sound: no click where it starts or stops.
void Soften(std::vector<float>& sound, double inSeconds = 0.002, double outSeconds = 0.01);

// Attack, decay to a sustain level, release after `hold` seconds; an amplitude per sample.
struct Envelope {
  double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.1;
  // Amplitude at `t` seconds of a note held for `hold` seconds.
  double At(double t, double hold) const;
  double Length(double hold) const { return hold + release; }
};

// Robert Bristow-Johnson's biquad filters.
class Biquad {
 public:
  static Biquad LowPass(double hz, double q = 0.707);
  static Biquad HighPass(double hz, double q = 0.707);
  static Biquad BandPass(double hz, double q);
  float Process(float x);
  void Run(std::vector<float>& samples);

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A small room: parallel damped combs into series all-passes (the Schroeder design that
// Freeverb uses), slightly different on each side for width.
struct ReverbSettings {
  float roomSize = 0.8f;  // comb feedback, 0..1
  float damping = 0.3f;   // high-frequency loss per echo, 0..1
  float wet = 0.25f;
};
void AddReverb(Track& track, const ReverbSettings& settings);

// Repeats of the whole track every `delaySeconds`, each `feedback` times the last,
// alternating sides on a stereo track.
void AddEcho(Track& track, double delaySeconds, float feedback, float wet);

// White noise in [-1, 1] from a fixed seed: the same sounds on every build.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : engine_(seed) {}
  float Next() { return static_cast<float>(engine_()) / 1073741823.5f - 1.0f; }
  // Uniform in [lo, hi].
  float Range(float lo, float hi) { return lo + (Next() + 1.0f) * 0.5f * (hi - lo); }

 private:
  std::minstd_rand engine_;  // values in [1, 2^31 - 2]
};

// Vorbis encoding quality, 0 (smallest) to 1 (best).
inline constexpr double kVorbisQuality = 0.3;

// Writes Ogg Vorbis; false with the reason in `error`.
bool WriteOgg(const Track& track, const std::string& path, std::string& error);

}  // namespace sr::synth
