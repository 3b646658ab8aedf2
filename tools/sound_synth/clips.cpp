/*
 * Composes each sound by rendering mono notes and mixing them into a track at absolute times, then
 * adding echo, reverb and a closing fade where the clip wants them. Gains only balance the parts
 * within one clip, since the caller normalizes the finished track. Clips that use noise seed a
 * generator of their own and draw from it in sequence, so adding or moving one noisy voice changes
 * the noisy voices after it in that clip, but no other clip. Looping tracks are not faded, because
 * a fade would leave a dip at the join.
 */
#include "tools/sound_synth/clips.h"

#include <array>
#include <cmath>

#include "tools/sound_synth/instruments.h"

namespace sr::synth {

namespace {

// 0.46875 seconds, which makes the twelve bars 48 beats or 22.5 seconds long.
constexpr double kBeat = 60.0 / 128.0;  // seconds per beat of the level music
// A multiple of four, so the progression ends on its last chord before the loop returns to the
// first. The melody table spans 48 beats by hand and does not follow a change here.
constexpr int kBars = 12;

struct Chord {
  int root;                    // MIDI note of the bass
  std::array<int, 3> voicing;  // MIDI notes of the chord
};
// I - V - vi - IV, voiced close together so the hand barely moves.
constexpr std::array<Chord, 4> kProgression = {{
    {36, {60, 64, 67}},  // C
    {43, {59, 62, 67}},  // G
    {45, {57, 60, 64}},  // Am
    {41, {57, 60, 65}},  // F
}};

// Start and length are both in beats, with the start counted from the top of the loop rather than
// from the bar.
struct MelodyNote {
  double beat;
  int note;
  double beats;
};
// Three four-bar phrases over the progression; the last leads back into the first.
constexpr MelodyNote kMelody[] = {
    {0, 76, 1},      {1, 79, 0.5},    {1.5, 81, 0.5},  {2, 79, 1},      {3, 76, 1},
    {4, 74, 1},      {5, 76, 0.5},    {5.5, 79, 1.5},  {7, 74, 1},      {8, 72, 1},
    {9, 76, 0.5},    {9.5, 81, 1},    {10.5, 79, 0.5}, {11, 76, 1},     {12, 77, 1.5},
    {13.5, 76, 0.5}, {14, 74, 1},     {15, 72, 1},     {16, 79, 0.5},   {16.5, 81, 0.5},
    {17, 84, 1},     {18, 81, 0.5},   {18.5, 79, 0.5}, {19, 76, 1},     {20, 74, 0.5},
    {20.5, 76, 0.5}, {21, 79, 1},     {22, 86, 1},     {23, 79, 1},     {24, 81, 1.5},
    {25.5, 79, 0.5}, {26, 76, 1},     {27, 72, 1},     {28, 77, 1},     {29, 81, 1},
    {30, 79, 2},     {32, 84, 1},     {33, 79, 1},     {34, 76, 0.5},   {34.5, 79, 1.5},
    {36, 83, 1},     {37, 86, 1},     {38, 83, 0.5},   {38.5, 79, 1.5}, {40, 84, 1},
    {41, 81, 0.5},   {41.5, 76, 0.5}, {42, 81, 1},     {43, 84, 1},     {44, 81, 1},
    {45, 79, 1},     {46, 77, 0.5},   {46.5, 76, 0.5}, {47, 74, 1},
};

double Beats(double beats) {
  return beats * kBeat;
}

}  // namespace

Track BackgroundMusic() {
  const double length = Beats(kBars * 4);
  Noise noise(7);
  // All the tracks here share channels, length and looping, because mixing one track into another
  // adds them sample for sample.
  Track drums(2, length, true);
  Track bass(2, length, true);
  Track band(2, length, true);  // chords, melody and the snare: the parts in the room

  // Rendered once and reused, as it takes no noise; snares and hats are rendered per hit, so each
  // gets fresh noise.
  const auto kick = Kick();
  for (int bar = 0; bar < kBars; ++bar) {
    const double b = bar * 4.0;
    for (double beat : {0.0, 1.5, 2.0}) drums.Mix(kick, Beats(b + beat), 0.85f);
    for (double beat : {1.0, 3.0}) band.Mix(Snare(noise), Beats(b + beat), 0.4f, 0.05f);
    for (int eighth = 0; eighth < 8; ++eighth) {
      // Eighths between the beats ring longer and louder, which gives the hats their lift.
      const bool off = eighth % 2 == 1;
      drums.Mix(HiHat(noise, off ? 0.07 : 0.04), Beats(b + eighth * 0.5), off ? 0.11f : 0.07f,
                0.35f);
    }
    if (bar % 4 == 0) band.Mix(Cymbal(noise, 1.6), Beats(b), 0.05f, -0.3f);

    const Chord& chord = kProgression[static_cast<std::size_t>(bar % 4)];
    for (int beat = 0; beat < 4; ++beat) {
      // The root falls on the beat and its octave half a beat later: 36 then 48 in the C bar.
      bass.Mix(Bass(NoteHz(chord.root), Beats(0.4)), Beats(b + beat), 0.32f);
      bass.Mix(Bass(NoteHz(chord.root + 12), Beats(0.3)), Beats(b + beat + 0.5), 0.24f);
    }
    for (std::size_t v = 0; v < chord.voicing.size(); ++v) {
      const double hz = NoteHz(chord.voicing[v]);
      // Spreads the three voices to -0.4, 0 and 0.4. The plucks below take the negated value, so
      // the outer notes answer their pads from the opposite side.
      const float pan = -0.4f + 0.4f * static_cast<float>(v);
      band.Mix(Pad(hz, Beats(3.8)), Beats(b), 0.07f, pan);
      for (double beat : {0.5, 1.5, 2.5, 3.5})
        band.Mix(Pluck(hz, Beats(0.6), 0.6), Beats(b + beat), 0.09f, -pan);
    }
  }
  // A little snare run that lifts the join back to the top.
  for (int i = 0; i < 4; ++i)
    band.Mix(Snare(noise, 0.12), Beats(kBars * 4 - 1 + i * 0.25), 0.18f + 0.06f * i, 0.05f);

  // The melody has its own track so that the echo repeats it alone. It must be echoed before it
  // joins the band, whose reverb then covers the repeats too; drums and bass are added after that
  // and stay dry.
  Track melody(2, length, true);
  for (const MelodyNote& note : kMelody)
    melody.Mix(Keys(NoteHz(note.note), Beats(note.beats * 0.9)), Beats(note.beat), 0.3f, -0.1f);
  AddEcho(melody, Beats(0.75), 0.3f, 0.28f);
  band.Mix(melody, 1.0f);
  AddReverb(band, {.roomSize = 0.75f, .damping = 0.35f, .wet = 0.3f});

  Track mix(2, length, true);
  mix.Mix(drums, 1.0f);
  mix.Mix(bass, 1.0f);
  mix.Mix(band, 1.0f);
  return mix;
}

Track WinMusic() {
  Noise noise(11);
  Track band(2, 3.0);
  // Pick-up run into the big chord.
  const int run[] = {67, 72, 76};
  for (int i = 0; i < 3; ++i) band.Mix(Brass(NoteHz(run[i]), 0.08), 0.13 * i, 0.35f, -0.2f);
  // Seconds at which the chord, bass, kick and cymbal land together; the run before it starts its
  // notes at 0, 0.13 and 0.26.
  const double hit = 0.42;
  const int chord[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i)
    band.Mix(Brass(NoteHz(chord[i]), 1.7, 0.006), hit, 0.28f,
             -0.45f + 0.3f * static_cast<float>(i));
  band.Mix(Bass(NoteHz(48), 1.6), hit, 0.45f);
  band.Mix(Kick(0.6), hit, 0.7f);
  band.Mix(Cymbal(noise, 2.2), hit, 0.12f, 0.3f);
  const int sparkle[] = {84, 88, 91, 96, 100};
  for (int i = 0; i < 5; ++i)
    band.Mix(Bell(NoteHz(sparkle[i]), 1.2, 0.7), hit + 0.15 + 0.07 * i, 0.12f,
             -0.5f + 0.25f * static_cast<float>(i));
  AddReverb(band, {.roomSize = 0.8f, .damping = 0.3f, .wet = 0.35f});
  // Comes after the reverb so that the ramp also takes down the tail.
  band.FadeOut(0.15);
  return band;
}

Track LoseMusic() {
  Track band(2, 2.5);
  // G, F sharp, F, then a long wobbling E: each step down a semitone.
  const int steps[] = {55, 54, 53};
  for (int i = 0; i < 3; ++i) band.Mix(Brass(NoteHz(steps[i]), 0.3), 0.42 * i, 0.45f, -0.1f);
  band.Mix(Brass(NoteHz(52), 0.85, 0.018), 1.26, 0.5f, -0.1f);
  // Each root lies an octave below the brass note that starts with it, such as 43 under 55.
  const int roots[] = {43, 42, 41, 40};
  for (int i = 0; i < 4; ++i) band.Mix(Bass(NoteHz(roots[i]), i == 3 ? 0.8 : 0.3), 0.42 * i, 0.3f);
  AddReverb(band, {.roomSize = 0.7f, .damping = 0.4f, .wet = 0.3f});
  band.FadeOut(0.12);
  return band;
}

Track WinSparkle() {
  Noise noise(13);
  Track sparkle(1, 1.3);
  const int notes[] = {84, 88, 91, 96, 100, 103};
  for (int i = 0; i < 6; ++i) sparkle.Mix(Bell(NoteHz(notes[i]), 0.9, 0.5), 0.055 * i, 0.3f);
  // A faint shimmer under the bells.
  std::vector<float> shimmer(static_cast<std::size_t>(0.6 * kRate));
  // Kept outside the loop because the filter carries its past samples from one call to the next.
  Biquad air = Biquad::BandPass(9000, 1.5);
  for (std::size_t i = 0; i < shimmer.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // The half sine swells from silence to its peak at 0.3 seconds and returns to silence at 0.6.
    shimmer[i] = static_cast<float>(air.Process(noise.Next()) * std::sin(kPi * t / 0.6));
  }
  Soften(shimmer);
  sparkle.Mix(shimmer, 0.05, 0.2f);
  AddEcho(sparkle, 0.12, 0.35f, 0.3f);
  AddReverb(sparkle, {.roomSize = 0.6f, .damping = 0.2f, .wet = 0.2f});
  sparkle.FadeOut(0.1);
  return sparkle;
}

Track Pop() {
  Noise noise(17);
  Track pop(1, 0.2);
  pop.Mix(Plate(2350, 0.2, noise), 0, 1.0f);
  // A higher, quieter partner two milliseconds behind, close enough to blend into one tap.
  pop.Mix(Plate(3320, 0.12, noise), 0.002, 0.35f);
  pop.FadeOut(0.02);
  return pop;
}

Track Kill() {
  Noise noise(19);
  Track crash(1, 0.7);
  std::vector<float> thud(static_cast<std::size_t>(0.5 * kRate));
  double phase = 0;
  for (std::size_t i = 0; i < thud.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    // Phase is summed step by step because the pitch falls, from 128 Hz at the start to about 48
    // Hz after 0.1 seconds. Computing sin(2 * pi * f * t) with a changing f would bend the pitch
    // wrongly.
    phase += 2 * kPi * (38 + 90 * std::exp(-t * 22)) / kRate;
    // The tanh flattens the peaks of the sine, adding harmonics to the low tone.
    thud[i] = static_cast<float>(std::tanh(2 * std::sin(phase)) * std::exp(-t * 7));
  }
  // The decay still leaves about 3% of the level at half a second (exp(-3.5)), so the long closing
  // ramp takes it to zero.
  Soften(thud, 0.001, 0.1);
  crash.Mix(thud, 0, 0.9f);
  std::vector<float> rubble(static_cast<std::size_t>(0.45 * kRate));
  Biquad body = Biquad::LowPass(1600, 0.9);
  for (std::size_t i = 0; i < rubble.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    rubble[i] = static_cast<float>(body.Process(noise.Next()) * std::exp(-t * 9));
  }
  Soften(rubble, 0.001, 0.1);
  crash.Mix(rubble, 0.004, 0.6f);
  // Shards of plate scattering a moment after the hit.
  for (int i = 0; i < 6; ++i)
    crash.Mix(Plate(noise.Range(2600, 4400), 0.15, noise), 0.01 + 0.025 * i + noise.Range(0, 0.01),
              0.22f - 0.025f * static_cast<float>(i));
  AddReverb(crash, {.roomSize = 0.5f, .damping = 0.5f, .wet = 0.15f});
  crash.FadeOut(0.05);
  return crash;
}

Track Capture() {
  Track chime(1, 0.7);
  chime.Mix(Bell(NoteHz(88), 0.6, 0.45), 0, 0.5f);
  // Seven semitones above the first bell, a fifth, while the pluck sits an octave below that bell.
  chime.Mix(Bell(NoteHz(95), 0.6, 0.45), 0.07, 0.45f);
  chime.Mix(Pluck(NoteHz(76), 0.5, 0.4), 0, 0.4f);
  AddEcho(chime, 0.09, 0.25f, 0.2f);
  chime.FadeOut(0.05);
  return chime;
}

Track CaptureFail() {
  Track buzz(1, 0.5);
  const double hz[] = {98, 82};
  for (int pulse = 0; pulse < 2; ++pulse) {
    std::vector<float> tone(static_cast<std::size_t>(0.16 * kRate));
    // Made anew for each pulse, so the second does not start with the first one's filter state.
    Biquad soft = Biquad::LowPass(900, 0.8);
    for (std::size_t i = 0; i < tone.size(); ++i) {
      const double t = static_cast<double>(i) / kRate;
      double square = 0;
      // Odd harmonics at 1/n build a rounded square wave. Stopping at the ninth keeps the highest
      // at 98 * 9 = 882 Hz.
      for (int n = 1; n <= 9; n += 2) square += std::sin(2 * kPi * hz[pulse] * n * t) / n;
      const double env = std::min(1.0, t / 0.01) * std::exp(-t * 9);
      tone[i] = static_cast<float>(soft.Process(static_cast<float>(square)) * env);
    }
    Soften(tone, 0.001, 0.04);
    // The second pulse starts at 0.17 seconds, just after the first ends at 0.16, so the two stay
    // distinct.
    buzz.Mix(tone, 0.17 * pulse, 0.7f);
  }
  buzz.Mix(Kick(0.25), 0, 0.5f);
  buzz.FadeOut(0.05);
  return buzz;
}

Track Run() {
  Noise noise(23);
  constexpr double kStep = 0.35;  // seconds between footfalls at a light run
  // Four steps fill 1.4 seconds, and whatever rings past the end of the last wraps under the
  // first.
  Track steps(1, 4 * kStep, true);
  for (int i = 0; i < 4; ++i) {
    // Alternates light and heavy feet. With the jitter the weights stay within 0.2 to 0.4 and 0.55
    // to 0.75, inside the 0 to 1 that Footstep expects.
    const double weight = (i % 2 == 0 ? 0.3 : 0.65) + noise.Range(-0.1f, 0.1f);
    steps.Mix(Footstep(noise, weight), i * kStep + noise.Range(0, 0.008), i % 2 == 0 ? 0.9f : 1.0f);
  }
  return steps;
}

Track Click() {
  Noise noise(29);
  Track click(1, 0.06);
  // A little wooden knock: a tone that dies within a few hundredths of a second, with the
  // rasp of the press over it.
  std::vector<float> knock(static_cast<std::size_t>(0.05 * kRate));
  Biquad rasp = Biquad::BandPass(3200, 1.8);
  for (std::size_t i = 0; i < knock.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double tone = std::sin(2 * kPi * 1250 * t) * std::exp(-t * 90);
    // Dies almost three times as fast as the tone, so the noise colours only the strike.
    const double press = rasp.Process(noise.Next()) * std::exp(-t * 260);
    knock[i] = static_cast<float>(0.7 * tone + 0.5 * press);
  }
  // This ramp ends the knock in silence before the track runs out, so no fade follows.
  Soften(knock, 0.0005, 0.01);
  click.Mix(knock, 0, 1.0f);
  return click;
}

}  // namespace sr::synth
