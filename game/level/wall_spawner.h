#pragma once

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/world.h"

namespace sr {

class Spawner;

// Lines both sides of the built track with wall segments every 18 units, closes the far end
// with one more wall, and stretches the floor 100 units past the level end.
class wallSpawner : public Component {
 public:
  Template wallTemplate;           // one segment, 18 long, centred on its origin
  Template levelEndWallTemplate;   // the wall across the far end
  Ref<GameObject> ground;          // the floor whose length this sets
  Ref<GameObject> rightWall;       // its world x, negated, places the turned row
  Ref<GameObject> leftWall;        // its world x, negated, places the unturned row
  Ref<Spawner> spawner;            // found on the first frame
  float wallCount = 0;             // wall positions along the level

 protected:
  void OnFirstFrame() override;
};

}  // namespace sr
