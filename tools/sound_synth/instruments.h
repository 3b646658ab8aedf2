#pragma once

#include <vector>

#include "tools/sound_synth/synth.h"

// The voices the game's sounds are made of. Each returns one mono note at roughly unit
// level, ready to be mixed into a track.
namespace sr::synth {

// A plucked string: bright at the strike, upper harmonics dying first.
std::vector<float> Pluck(double hz, double seconds, double brightness = 0.5);
// Soft sustained chord tone: two slightly detuned voices, slow attack and release.
std::vector<float> Pad(double hz, double hold);
// Round electric bass with a little drive.
std::vector<float> Bass(double hz, double hold);
// Electric-piano lead (two-operator FM): a bell-like strike that mellows as it sustains.
std::vector<float> Keys(double hz, double hold);
// A struck bell or chime; `decay` scales how long it rings.
std::vector<float> Bell(double hz, double seconds, double decay = 1);
// A brass section note whose tone opens with its swell.
std::vector<float> Brass(double hz, double hold, double vibrato = 0);
// A ceramic plate tapped: a few inharmonic modes that die within a tenth of a second.
std::vector<float> Plate(double hz, double seconds, Noise& noise);

std::vector<float> Kick(double seconds = 0.35);
std::vector<float> Snare(Noise& noise, double seconds = 0.22);
std::vector<float> HiHat(Noise& noise, double seconds = 0.05);
// A swelling noise wash, for the top of a fanfare.
std::vector<float> Cymbal(Noise& noise, double seconds);
// One light running step on a hard floor; `weight` 0..1 varies heel and tone.
std::vector<float> Footstep(Noise& noise, double weight);

}  // namespace sr::synth
