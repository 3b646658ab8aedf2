#pragma once

#include "platform/core/world.h"

namespace sr {

class ConfettiManager;
class Spawner;
class WalletCounter;

// Pictures that pop up over the runner when it earns something: a FeedbackManager pop-up,
// made through the object pool.
Template PopUpTemplate();
// Confetti cannons' burst, thrown by the ConfettiManager; it clears itself away.
Template ConfettiTemplate();
// An arch across the track whose two barrier arms swing up when the runner comes through.
Template CheckpointTemplate();

// The coin counter at the top left of the screen, showing the wallet, and over the whole
// screen the coin manager whose coins fly to it. Under its own canvas, drawn below the
// end-of-level panels.
WalletCounter& BuildCoinCounter(World& world);

// The rewards where a player meets them in a level built by `spawner`: coins for the wallet fly
// from every diamond picked up, a pop-up cheers the coin target, checkpoints stand on the track, and
// confetti is thrown at the finish on a win. Returns the coin counter.
WalletCounter& BuildCelebrations(World& world, Spawner& spawner, GameObject& runner);

}  // namespace sr
