#pragma once

#include "platform/core/level_event.h"
#include "platform/core/world.h"

namespace sr {

class Camera;

// Flies coin pictures from a point of the 3D world, through a short burst, to the coin
// counter on the interface, and counts their arrivals against a target. Lives on an interface
// element whose rectangle covers the screen.
class CoinManager : public Component {
 public:
  // The live CoinManager, or a new scene object "CoinManager" carrying one.
  static CoinManager& Instance();

  Template coinTemplate;              // the coin picture that flies
  Ref<GameObject> coinUIDestination;  // the coin counter
  int targetCoins = 0;                // arrivals for the target event; 5 from the first frame
  int currentCoins = 0;               // arrivals so far
  bool coinTargetReached = false;     // the target event has been raised
  Ref<Camera> cam;                    // the main camera, found on the first frame

  // Raised once, on the arrival that first brings currentCoins to targetCoins.
  LevelEvent& CoinTargetReached() { return _coinTargetReached; }

  // Flies `amount` coins from where `worldPosition` shows on the screen; none for 0 or less.
  void GenerateCoins(Vec3 worldPosition, int amount);
  void IncrementCoins();

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  bool live_ = false;  // this is the instance in force, not a duplicate on its way out
  LevelEvent _coinTargetReached;
};

}  // namespace sr
