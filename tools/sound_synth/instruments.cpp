/*
 * Renders single notes and drum hits as mono sample buffers, by adding sine partials, modulating
 * phase or filtering noise. A voice sizes its buffer from a duration, fills it sample by sample
 * under a decay or an Envelope, and in most cases ends with Soften to smooth the edges. Voices
 * keep nothing between calls, but those that take a Noise advance the caller's generator, so the
 * order of calls shapes the result. Partials are held to about 18 kHz, because those above half
 * the sample rate would fold back as false tones.
 */
#include "tools/sound_synth/instruments.h"

#include <algorithm>
#include <cmath>

namespace sr::synth {

namespace {

std::size_t Samples(double seconds) {
  return static_cast<std::size_t>(seconds * kRate);
}

// Highest harmonic that stays well under the Nyquist frequency.
int HarmonicLimit(double hz, int wanted) {
  // At 2500 Hz, 18000 / 2500 = 7.2 allows 7 harmonics even if 10 are wanted. The lower bound of 1
  // keeps the fundamental, so a very high note is never an empty buffer.
  return std::max(1, std::min(wanted, static_cast<int>(18000.0 / hz)));
}

}  // namespace

std::vector<float> Pluck(double hz, double seconds, double brightness) {
  std::vector<float> out(Samples(seconds), 0.0f);
  const int harmonics = HarmonicLimit(hz, 10);
  for (int n = 1; n <= harmonics; ++n) {
    // Brightness flattens the fall-off: at 0.5 the exponent is 1.5 and the fourth harmonic has 1/8
    // of the fundamental's level; at 1 it would have 1/4.
    const double amp = 1.0 / std::pow(n, 2.0 - brightness);
    // The rate grows with the harmonic number, from 2.5 per second for the first to 6 for the
    // third, so the tone darkens as it rings.
    const double decay = 2.5 * (1 + 0.7 * (n - 1));
    const double w = 2 * kPi * hz * n / kRate;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      out[i] +=
          static_cast<float>(amp * std::exp(-decay * t) * std::sin(w * static_cast<double>(i)));
    }
  }
  Soften(out, 0.003);
  return out;
}

std::vector<float> Pad(double hz, double hold) {
  const Envelope env{.attack = 0.12, .decay = 0.4, .sustain = 0.75, .release = 0.35};
  std::vector<float> out(Samples(env.Length(hold)), 0.0f);
  const int harmonics = HarmonicLimit(hz, 6);
  // Voices 0.4% below and above the pitch drift in and out of step, which gives a slow beat: at
  // 250 Hz they lie 2 Hz apart.
  for (double detune : {-0.004, 0.004}) {
    const double base = hz * (1 + detune);
    for (int n = 1; n <= harmonics; ++n) {
      const double amp = 0.5 / std::pow(n, 1.6);
      const double w = 2 * kPi * base * n / kRate;
      // Different starting phases keep the two voices from lining up at the first sample. The sum
      // need not start at zero, as the envelope applied afterwards does.
      const double phase = n * (detune > 0 ? 1.3 : 0.2);
      for (std::size_t i = 0; i < out.size(); ++i)
        out[i] += static_cast<float>(amp * std::sin(w * static_cast<double>(i) + phase));
    }
  }
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] *= static_cast<float>(env.At(static_cast<double>(i) / kRate, hold));
  return out;
}

std::vector<float> Bass(double hz, double hold) {
  const Envelope env{.attack = 0.004, .decay = 0.15, .sustain = 0.55, .release = 0.06};
  std::vector<float> out(Samples(env.Length(hold)), 0.0f);
  const double w = 2 * kPi * hz / kRate;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double x = w * static_cast<double>(i);
    // Upper harmonics carry the line on small speakers that cannot play the fundamental.
    const double tone = std::sin(x) + 0.45 * std::sin(2 * x) + 0.2 * std::sin(3 * x) +
                        0.08 * std::sin(4 * x) * std::exp(-8 * t);
    // tanh rounds off the peaks, which adds the drive and bounds the tone to -1..1 before the
    // envelope scales it.
    out[i] = static_cast<float>(std::tanh(1.4 * tone) * env.At(t, hold));
  }
  Soften(out);
  return out;
}

std::vector<float> Keys(double hz, double hold) {
  const double release = 0.18;
  std::vector<float> out(Samples(hold + release), 0.0f);
  const double w = 2 * kPi * hz / kRate;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The modulation index falls from 2.55 at the strike to about 0.46 after half a second, and
    // with it the strength of the overtones.
    const double index = 2.2 * std::exp(-6 * t) + 0.35;
    const double vibrato = t > 0.25 ? 0.003 * std::sin(2 * kPi * 5.5 * t) : 0;
    const double x = w * static_cast<double>(i) * (1 + vibrato);
    const double tone =
        std::sin(x + index * std::sin(x)) + 0.25 * std::sin(2 * x) * std::exp(-4 * t);
    double amp = std::exp(-1.6 * t);
    // After the hold a straight ramp brings the note to zero at the end of the buffer: 0.09 s into
    // the 0.18 s release the factor is 0.5.
    if (t > hold) amp *= std::max(0.0, 1 - (t - hold) / release);
    out[i] = static_cast<float>(0.8 * tone * amp);
  }
  Soften(out, 0.004);
  return out;
}

std::vector<float> Bell(double hz, double seconds, double decay) {
  // The three tables are read in step, one entry per partial. Ratios must stay in rising order,
  // because the loop stops at the first partial that is too high.
  static constexpr double kRatios[] = {1.0, 2.0, 3.01, 4.17, 5.43, 6.79};
  static constexpr double kAmps[] = {1.0, 0.55, 0.35, 0.22, 0.15, 0.08};
  static constexpr double kDecays[] = {2.2, 3.2, 4.6, 6.5, 8.8, 12.0};
  std::vector<float> out(Samples(seconds), 0.0f);
  for (int p = 0; p < 6; ++p) {
    const double f = hz * kRatios[p];
    // For note 103 (about 3136 Hz) the fifth partial lands near 17 kHz and is kept; the sixth,
    // near 21 kHz, is dropped.
    if (f > 18000) break;
    const double w = 2 * kPi * f / kRate;
    // A smaller decay argument shortens the ring: 0.5 doubles the first partial's rate from 2.2 to
    // 4.4 per second.
    const double rate = kDecays[p] / decay;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      out[i] += static_cast<float>(0.5 * kAmps[p] * std::exp(-rate * t) *
                                   std::sin(w * static_cast<double>(i)));
    }
  }
  Soften(out, 0.001);
  return out;
}

std::vector<float> Brass(double hz, double hold, double vibrato) {
  const Envelope env{.attack = 0.04, .decay = 0.25, .sustain = 0.8, .release = 0.25};
  std::vector<float> out(Samples(env.Length(hold)), 0.0f);
  const int harmonics = HarmonicLimit(hz, 14);
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double level = env.At(t, hold);
    // The vibrato grows in over the first 0.3 s, so short notes stay nearly steady. An argument of
    // 0.018 swings the pitch by up to 1.8% five times a second.
    const double wobble = vibrato * std::min(1.0, t / 0.3) * std::sin(2 * kPi * 5.0 * t);
    phase += 2 * kPi * hz * (1 + wobble) / kRate;
    // Louder is brighter, as in a real horn.
    const double openness = 1.5 + 5.0 * level;
    double tone = 0;
    for (int n = 1; n <= harmonics; ++n) tone += std::exp(-n / openness) * std::sin(n * phase) / n;
    out[i] = static_cast<float>(0.9 * tone * level);
  }
  return out;
}

std::vector<float> Plate(double hz, double seconds, Noise& noise) {
  static constexpr double kRatios[] = {1.0, 1.51, 2.23, 2.91, 3.73};
  static constexpr double kAmps[] = {1.0, 0.7, 0.45, 0.3, 0.2};
  static constexpr double kDecays[] = {28, 36, 48, 60, 75};
  std::vector<float> out(Samples(seconds), 0.0f);
  for (int p = 0; p < 5; ++p) {
    const double f = hz * kRatios[p];
    if (f > 18000) break;
    const double w = 2 * kPi * f / kRate;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      out[i] += static_cast<float>(0.45 * kAmps[p] * std::exp(-kDecays[p] * t) *
                                   std::sin(w * static_cast<double>(i)));
    }
  }
  // The contact click of the tap.
  Biquad click = Biquad::HighPass(3000);
  for (std::size_t i = 0; i < std::min(out.size(), Samples(0.004)); ++i)
    out[i] += 0.5f * click.Process(noise.Next()) * (1.0f - static_cast<float>(i) / Samples(0.004));
  Soften(out, 0.0005);
  return out;
}

std::vector<float> Kick(double seconds) {
  std::vector<float> out(Samples(seconds), 0.0f);
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The pitch drops from 158 Hz towards 48 Hz and is near 75 Hz after 50 ms. Summing the phase
    // keeps the wave continuous during the drop.
    phase += 2 * kPi * (48 + 110 * std::exp(-t * 28)) / kRate;
    out[i] = static_cast<float>(std::tanh(1.5 * std::sin(phase)) * std::exp(-t * 9));
  }
  Soften(out, 0.001, 0.02);
  return out;
}

std::vector<float> Snare(Noise& noise, double seconds) {
  std::vector<float> out(Samples(seconds), 0.0f);
  Biquad body = Biquad::BandPass(1800, 0.7);
  Biquad air = Biquad::HighPass(5000);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Both filters get the same noise value, so the snare's body and air move as one sound and
    // each sample costs one draw.
    const float n = noise.Next();
    const double rattle = (body.Process(n) * 1.2 + air.Process(n) * 0.4) * std::exp(-t * 16);
    const double tone = 0.5 * std::sin(2 * kPi * 185 * t) * std::exp(-t * 30);
    out[i] = static_cast<float>(rattle + tone);
  }
  // The closing fade matters most for short hits: at 0.12 s the rattle is still at about 15% and
  // would end in a click.
  Soften(out, 0.0005, 0.02);
  return out;
}

std::vector<float> HiHat(Noise& noise, double seconds) {
  std::vector<float> out(Samples(seconds), 0.0f);
  Biquad high = Biquad::HighPass(7000);
  Biquad ring = Biquad::BandPass(10000, 2);
  // Tying the rate to the length brings any hat down to exp(-5), under 1%, by its last sample. The
  // length must be above zero.
  const double rate = 5.0 / seconds;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const float n = noise.Next();
    out[i] = static_cast<float>((high.Process(n) + 0.6 * ring.Process(n)) * std::exp(-t * rate));
  }
  Soften(out, 0.0005, 0.01);
  return out;
}

std::vector<float> Cymbal(Noise& noise, double seconds) {
  std::vector<float> out(Samples(seconds), 0.0f);
  Biquad high = Biquad::HighPass(4500);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The decay rate is fixed, so a longer cymbal rings on further instead of being stretched.
    out[i] = static_cast<float>(high.Process(noise.Next()) * std::exp(-t * 2.2));
  }
  Soften(out, 0.002, 0.05);
  return out;
}

std::vector<float> Footstep(Noise& noise, double weight) {
  std::vector<float> out(Samples(0.09), 0.0f);
  Biquad thud = Biquad::LowPass(300 + 180 * weight, 1.2);
  Biquad scuff = Biquad::BandPass(2200 + 900 * weight, 1.5);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Noise is drawn on every sample, even before the toe sounds, so each step advances the
    // generator by the same amount whatever its weight.
    const float n = noise.Next();
    const double low = thud.Process(n) * 3.0 * std::exp(-t * 55);
    // The toe lands a moment after the heel.
    const double toe = t > 0.018 ? scuff.Process(n) * 0.5 * std::exp(-(t - 0.018) * 70) : 0;
    // A short sine adds pitch to the heel: 107 Hz at weight 0.3, 121 Hz at 0.65.
    const double knock = 0.4 * std::sin(2 * kPi * (95 + 40 * weight) * t) * std::exp(-t * 45);
    out[i] = static_cast<float>(low + toe + knock);
  }
  Soften(out, 0.001, 0.02);
  return out;
}

}  // namespace sr::synth
