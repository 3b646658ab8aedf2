#pragma once

#include "tools/sound_synth/synth.h"

// The game's sounds, each composed from the instruments.
namespace sr::synth {

// Upbeat loop in C major, 128 beats a minute, twelve bars; stereo.
Track BackgroundMusic();
// A short brass fanfare for a won level; stereo.
Track WinMusic();
// A falling "wah-wah" for a lost level; stereo.
Track LoseMusic();
// A rising sparkle of bells.
Track WinSparkle();
// A plate tapping onto the stack.
Track Pop();
// A crash of plates and a heavy thud.
Track Kill();
// A bright two-note chime.
Track Capture();
// A low double buzz with a thunk.
Track CaptureFail();
// Light running steps, four to the loop.
Track Run();
// A soft, short tick for a pressed button.
Track Click();

}  // namespace sr::synth
