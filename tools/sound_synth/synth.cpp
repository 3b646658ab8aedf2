/*
 * Supplies the sound tools' signal code: a multichannel Track that mixes notes, envelopes and
 * filters for shaping them, echo and reverb for whole tracks, and an Ogg Vorbis writer. Notes are
 * added into float samples with no limit on the sum, so levels may pass 1 until Normalize scales
 * the finished track. A looping track wraps late samples to its start, and the effects run over it
 * twice so their tails wrap too. Filters and delay lines carry state from sample to sample, so
 * samples must go through them in time order.
 */
#include "tools/sound_synth/synth.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

namespace sr::synth {

// Note 69 is 440 Hz and 12 steps double it, so 81 gives 880 Hz. Fractions give pitches between the
// keys.
double NoteHz(double midi) {
  return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

Track::Track(int channels, double seconds, bool loop)
    : data_(static_cast<std::size_t>(channels),
            std::vector<float>(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0f)),
      loop_(loop) {}

void Track::Mix(const std::vector<float>& sound, double seconds, float gain, float pan) {
  // The time must not be negative, since the start index is unsigned.
  const auto start = static_cast<std::size_t>(std::lround(seconds * kRate));
  // Equal-power pan keeps a sound equally loud wherever it sits.
  const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kPi / 4.0;
  // Pan 0 gives both sides cos(45°), about 0.71, whose squares add up to 1; pan -1 gives 1 and 0.
  // A mono track ignores pan and takes the gain as it is. The array has room for two channels at
  // most.
  const float gains[2] = {channels() == 1 ? gain : gain * static_cast<float>(std::cos(angle)),
                          gain * static_cast<float>(std::sin(angle))};
  const std::size_t n = frames();
  for (int c = 0; c < channels(); ++c) {
    std::vector<float>& out = data_[c];
    for (std::size_t i = 0; i < sound.size(); ++i) {
      std::size_t at = start + i;
      // Past the end, a one-shot track drops the rest of the sound, while a loop adds it from the
      // start. The modulo also copes with sounds longer than the whole loop.
      if (at >= n) {
        if (!loop_) break;
        at %= n;
      }
      out[at] += sound[i] * gains[c];
    }
  }
}

void Track::Mix(const Track& other, float gain) {
  for (int c = 0; c < channels(); ++c) {
    // A mono source feeds both sides of a stereo track, while a mono track takes only the first
    // channel of a stereo source. Both start at frame 0, and frames beyond this track's end are
    // dropped, even when it loops.
    const std::vector<float>& in = other.channel(std::min(c, other.channels() - 1));
    const std::size_t n = std::min(frames(), in.size());
    for (std::size_t i = 0; i < n; ++i) data_[c][i] += in[i] * gain;
  }
}

float Track::Peak() const {
  float peak = 0;
  for (const auto& samples : data_)
    for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

void Track::Normalize(double peakDb) {
  const float peak = Peak();
  // A silent track stays silent; going on would divide by zero.
  if (peak <= 0) return;
  // One factor for all channels preserves the stereo balance. With a peak of 2 and a target of -1
  // dB, it is 0.891 / 2, about 0.446.
  const auto scale = static_cast<float>(std::pow(10.0, peakDb / 20.0) / peak);
  for (auto& samples : data_)
    for (float& s : samples) s *= scale;
}

void Track::FadeOut(double seconds) {
  const std::size_t n = frames();
  // A fade longer than the track shrinks to the whole track, which keeps n - len from wrapping
  // below zero.
  const auto len = std::min(n, static_cast<std::size_t>(seconds * kRate));
  for (auto& samples : data_)
    for (std::size_t i = 0; i < len; ++i)
      samples[n - len + i] *= static_cast<float>(len - i) / static_cast<float>(len);
}

void Soften(std::vector<float>& sound, double inSeconds, double outSeconds) {
  // Each ramp is capped at the sound's length, so an empty sound passes through both loops
  // untouched. The very first and last samples become 0, and on a short sound the ramps may
  // overlap and multiply.
  const std::size_t in = std::min(sound.size(), static_cast<std::size_t>(inSeconds * kRate));
  const std::size_t out = std::min(sound.size(), static_cast<std::size_t>(outSeconds * kRate));
  for (std::size_t i = 0; i < in; ++i) sound[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (std::size_t i = 0; i < out; ++i)
    sound[sound.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

double Envelope::At(double t, double hold) const {
  if (t < 0) return 0;
  // Level while the note is held: a rise to 1 over the attack, a straight fall to the sustain
  // level over the decay, then flat.
  auto held = [&](double u) {
    if (u < attack) return u / attack;
    const double d = (u - attack) / decay;
    return d >= 1 ? sustain : 1 - (1 - sustain) * d;
  };
  if (t < hold) return held(t);
  // The release starts from the level actually reached, so a note let go halfway through its
  // attack falls from 0.5 without a jump. Squaring makes the fall quick at first and gentle at the
  // end.
  const double level = held(hold);
  const double r = (t - hold) / release;
  return r >= 1 ? 0 : level * (1 - r) * (1 - r);
}

// The three designs divide their coefficients by a0, so Process needs no division. The frequency
// must lie below half the sample rate and q above zero. This one passes a constant signal at gain
// 1.
Biquad Biquad::LowPass(double hz, double q) {
  const double w = 2 * kPi * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  Biquad f;
  const double a0 = 1 + alpha;
  f.b0_ = (1 - c) / 2 / a0;
  f.b1_ = (1 - c) / a0;
  f.b2_ = (1 - c) / 2 / a0;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - alpha) / a0;
  return f;
}

Biquad Biquad::HighPass(double hz, double q) {
  const double w = 2 * kPi * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  Biquad f;
  const double a0 = 1 + alpha;
  // These three sum to zero, which removes any constant offset from the signal.
  f.b0_ = (1 + c) / 2 / a0;
  f.b1_ = -(1 + c) / a0;
  f.b2_ = (1 + c) / 2 / a0;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - alpha) / a0;
  return f;
}

Biquad Biquad::BandPass(double hz, double q) {
  const double w = 2 * kPi * hz / kRate, alpha = std::sin(w) / (2 * q), c = std::cos(w);
  Biquad f;
  const double a0 = 1 + alpha;
  // The gain is 1 at the centre frequency and falls off on both sides; a higher q narrows the
  // band.
  f.b0_ = alpha / a0;
  f.b1_ = 0;
  f.b2_ = -alpha / a0;
  f.a1_ = -2 * c / a0;
  f.a2_ = (1 - alpha) / a0;
  return f;
}

float Biquad::Process(float x) {
  // The output depends on the last two inputs and outputs, so the history below must shift older
  // values first. Use a new filter for each separate sound, or the previous one's tail leaks in.
  const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return static_cast<float>(y);
}

void Biquad::Run(std::vector<float>& samples) {
  for (float& s : samples) s = Process(s);
}

namespace {

// A feedback delay: what goes in returns after the buffer's length, then again and again, each
// time quieter and duller. Feedback must stay below 1 or the repeats would grow.
class Comb {
 public:
  explicit Comb(std::size_t length) : buffer_(length, 0.0f) {}
  float Process(float x, float feedback, float damping) {
    const float out = buffer_[pos_];
    // This average with the previous value is a low-pass inside the loop, so high tones die
    // sooner, as they do in a room. Damping 0 turns it off.
    filtered_ = out * (1 - damping) + filtered_ * damping;
    buffer_[pos_] = x + filtered_ * feedback;
    pos_ = (pos_ + 1) % buffer_.size();
    return out;
  }

 private:
  std::vector<float> buffer_;
  std::size_t pos_ = 0;
  float filtered_ = 0;
};

// Smears the combs' distinct repeats into a denser tail. The old value is read before the slot is
// overwritten, which makes the delay the full buffer length.
class AllPass {
 public:
  explicit AllPass(std::size_t length) : buffer_(length, 0.0f) {}
  float Process(float x) {
    const float held = buffer_[pos_];
    buffer_[pos_] = x + held * 0.5f;
    pos_ = (pos_ + 1) % buffer_.size();
    return held - x;
  }

 private:
  std::vector<float> buffer_;
  std::size_t pos_ = 0;
};

// One side of the reverb over `in`, added to `out`. A looping track is run twice so its
// tail has wrapped round when the second pass is kept.
void ReverbSide(const std::vector<float>& in, std::vector<float>& out, std::size_t spread,
                const ReverbSettings& s, bool loop) {
  static constexpr std::size_t kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491};
  static constexpr std::size_t kAllPasses[] = {556, 441};
  std::vector<Comb> combs;
  for (std::size_t len : kCombs) combs.emplace_back(len + spread);
  std::vector<AllPass> allPasses;
  for (std::size_t len : kAllPasses) allPasses.emplace_back(len + spread);
  // Room size 0.75 gives 0.91, and a size of 1 gives 0.98, still below 1.
  const float feedback = 0.7f + 0.28f * s.roomSize;
  const std::size_t n = in.size();
  const int passes = loop ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (std::size_t i = 0; i < n; ++i) {
      // The input is scaled down because six resonating combs build up and are summed.
      const float x = in[i] * 0.015f;
      float y = 0;
      for (Comb& comb : combs) y += comb.Process(x, feedback, s.damping);
      for (AllPass& allPass : allPasses) y = allPass.Process(y);
      // Only the last pass is heard; for a loop the first one just fills the delays with the tail.
      if (pass == passes - 1) out[i] += y * s.wet * 3.0f;
    }
  }
}

}  // namespace

void AddReverb(Track& track, const ReverbSettings& settings) {
  // The mono mix is made before any channel changes, so the right side does not pick up the left's
  // new reverb. The right side's delays are 23 samples longer, which makes the two differ and
  // sound wide.
  std::vector<float> mono(track.frames(), 0.0f);
  for (int c = 0; c < track.channels(); ++c)
    for (std::size_t i = 0; i < mono.size(); ++i)
      mono[i] += track.channel(c)[i] / static_cast<float>(track.channels());
  for (int c = 0; c < track.channels(); ++c)
    ReverbSide(mono, track.channel(c), static_cast<std::size_t>(c) * 23, settings, track.loop());
}

void AddEcho(Track& track, double delaySeconds, float feedback, float wet) {
  const auto delay = static_cast<std::size_t>(std::lround(delaySeconds * kRate));
  const std::size_t n = track.frames();
  // A zero delay would break the modulo below, and one as long as the track has no room to sound,
  // so both leave the track as it is.
  if (delay == 0 || delay >= n) return;
  const bool stereo = track.channels() == 2;
  std::vector<std::vector<float>> lines(2, std::vector<float>(delay, 0.0f));
  std::vector<std::vector<float>> dry;
  // The echo is fed from a copy because the loop writes into the track it reads.
  for (int c = 0; c < track.channels(); ++c) dry.push_back(track.channel(c));
  const int passes = track.loop() ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (std::size_t i = 0; i < n; ++i) {
      const std::size_t at = i % delay;
      const float outA = lines[0][at], outB = lines[1][at];
      const float in = stereo ? (dry[0][i] + dry[1][i]) * 0.5f : dry[0][i];
      if (stereo) {
        // Ping-pong: each repeat lands on the other side.
        lines[0][at] = in + outB * feedback;
        // The input enters only the left line. With feedback 0.3 and wet 0.28, a note returns at
        // 0.28 on the left, 0.084 on the right, then 0.025 on the left.
        lines[1][at] = outA * feedback;
      } else {
        lines[0][at] = in + outA * feedback;
      }
      if (pass == passes - 1) {
        track.channel(0)[i] += outA * wet;
        if (stereo) track.channel(1)[i] += outB * wet;
      }
    }
  }
}

bool WriteOgg(const Track& track, const std::string& path, std::string& error) {
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = track.channels();
  info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (!file) {
    error = "Cannot write " + path + ": " + sf_strerror(nullptr) + ".";
    return false;
  }
  // About 100 kbit/s for stereo music: a tenth of the PCM, no audible loss on these sounds.
  double quality = kVorbisQuality;
  // The quality has to be set before the first samples are written.
  sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
  std::vector<float> interleaved(track.frames() * static_cast<std::size_t>(track.channels()));
  for (std::size_t i = 0; i < track.frames(); ++i)
    for (int c = 0; c < track.channels(); ++c)
      interleaved[i * static_cast<std::size_t>(track.channels()) + static_cast<std::size_t>(c)] =
          track.channel(c)[i];
  const sf_count_t frames = static_cast<sf_count_t>(track.frames());
  // The call counts frames, not single samples. A short count is a failure, and its message must
  // be fetched before the file is closed.
  const bool ok = sf_writef_float(file, interleaved.data(), frames) == frames;
  if (!ok) error = "Cannot write " + path + ": " + sf_strerror(file) + ".";
  sf_close(file);
  return ok;
}

}  // namespace sr::synth
